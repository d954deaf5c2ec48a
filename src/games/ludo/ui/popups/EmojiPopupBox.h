#pragma once

#include <string>
#include <vector>

#include "games/ludo/ui/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

// The emoji picker. Each button under `emojiHolder` sends its own object name as the
// emoji id; choosing one sends the chat frame through the host and closes the picker.
// Also the judge of incoming emojis: only ids of this picker from seated players.
class EmojiPopupBox : public PopupBox {
  public:
    static constexpr const char* ShowClip = "ShowChat";
    static constexpr const char* HideClip = "HideChat";
    // The emoji ids the picker offers (the buttons' object names, and their sprites
    // "emoji_" + id).
    static const std::vector<std::string>& EmojiIds();

    static EmojiPopupBox* Instance;

    Engine::GameObject* emojiHolder = nullptr;
    Engine::GameObject* DisableMsg = nullptr;  // shown while chat is switched off
    Engine::GameObject* bg = nullptr;
    Engine::ClipPlayer* anims = nullptr;
    bool isOpen = false;

    static EmojiPopupBox* CreateUnder(Engine::GameObject* parent);

    // Acts only on a change of state.
    void ShowPopup(bool show) override;
    void OnEmojiChosen(const std::string& emojiId);

    // Whether an emoji received from a peer may be shown: the id is one of the picker's
    // and the sender is one of `seatedPlayers` (compared ignoring case). Anything else is
    // logged and refused.
    static bool AcceptIncoming(const std::vector<std::string>& seatedPlayers, const std::string& sender,
                               const std::string& emojiId);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool wired_ = false;
    void WireButtons();
};

}  // namespace Korvell::Games::Ludo
