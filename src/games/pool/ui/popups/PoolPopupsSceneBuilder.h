#pragma once

#include <string>
#include <vector>

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Common::UI {
class EmojiPopupBox;
class GenericPopup;
class PriceInfoPopupBox;
class QuitPopupBox;
class SettingsPopupBox;
}  // namespace Korvell::Common::UI

namespace Korvell::Games::Pool {

class TutorialPopupBox;

// The Pool table's popups as scene content: the shared generic box (its template),
// quit question, settings panel, prize information and chat (the shared emoji picker
// with Pool's emojis), and Pool's own rules slides. Main thread.
class PoolPopupsSceneBuilder {
  public:
    struct Popups {
        Engine::GameObject* root = nullptr;
        Common::UI::GenericPopup* genericTemplate = nullptr;
        Common::UI::QuitPopupBox* quit = nullptr;
        Common::UI::SettingsPopupBox* settings = nullptr;
        Common::UI::PriceInfoPopupBox* prizeInfo = nullptr;
        Common::UI::EmojiPopupBox* chat = nullptr;
        TutorialPopupBox* tutorial = nullptr;
    };

    // The emojis the chat offers, in order (the buttons' names; sprites "emoji_" + id).
    static const std::vector<std::string>& EmojiIds();

    static Popups Build(Engine::GameObject* canvas);
};

}  // namespace Korvell::Games::Pool
