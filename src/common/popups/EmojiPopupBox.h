#pragma once

#include <string>
#include <vector>

#include "common/popups/PopupBox.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
}  // namespace Korvell::Engine

namespace Korvell::Common::UI {

// The emoji picker. Each button under `emojiHolder` sends its own object name as the
// emoji id; choosing one sends the chat frame through the host and closes the picker.
// Also the judge of incoming emojis: only ids the game offers, from seated players.
class EmojiPopupBox : public PopupBox {
  public:
    // The game's part of the picker.
    struct Options {
        std::string objectName = "EmojiPopup";
        // The emoji ids offered, in order: the buttons' object names, and their sprites
        // "emoji_" + id.
        std::vector<std::string> emojiIds;
        std::string showClip = "ShowChat";  // empty: not animated
        std::string hideClip = "HideChat";
        std::string disabledMessage;          // shown while chat is switched off
        bool hideEmojisWhileChatOff = false;  // the buttons give way to the message
    };

    static EmojiPopupBox* Instance;

    Engine::GameObject* emojiHolder = nullptr;
    Engine::GameObject* DisableMsg = nullptr;  // shown while chat is switched off
    Engine::GameObject* bg = nullptr;
    Engine::ClipPlayer* anims = nullptr;
    bool isOpen = false;

    static EmojiPopupBox* CreateUnder(Engine::GameObject* parent, Options options);

    // Acts only on a change of state.
    void ShowPopup(bool show) override;
    void OnEmojiChosen(const std::string& emojiId);

    const std::vector<std::string>& EmojiIds() const { return options_.emojiIds; }

    // Whether an emoji received from a peer may be shown: the id is one of `emojiIds`
    // (the game's list) and the sender is one of `seatedPlayers` (compared ignoring
    // case). Anything else is logged and refused.
    static bool AcceptIncoming(const std::vector<std::string>& emojiIds,
                               const std::vector<std::string>& seatedPlayers, const std::string& sender,
                               const std::string& emojiId);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Options options_;
    bool wired_ = false;
    void WireButtons();
};

}  // namespace Korvell::Common::UI
