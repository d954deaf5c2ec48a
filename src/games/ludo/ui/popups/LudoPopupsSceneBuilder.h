#pragma once

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class EmojiPopupBox;
class PriceInfoPopupBox;
class QuitPopupBox;
class ReportPopupBox;
class RulesPopup;
class SettingsPopupBox;
class ThemesPopup;
namespace UI {
class LudoGenericPopup;
}

// The table's popups as scene content, all hidden, under one "Popups" object that
// fills `canvas`, and the scene's theme manager when there is none yet. Also installs the HTTP client as the
// avatar picture client unless one is installed. Main thread.
class LudoPopupsSceneBuilder {
  public:
    struct Popups {
        Engine::GameObject* root = nullptr;
        QuitPopupBox* quit = nullptr;
        SettingsPopupBox* settings = nullptr;
        PriceInfoPopupBox* prizeInfo = nullptr;
        EmojiPopupBox* emoji = nullptr;
        RulesPopup* rules = nullptr;
        ThemesPopup* themes = nullptr;
        ReportPopupBox* report = nullptr;
        UI::LudoGenericPopup* genericTemplate = nullptr;
    };

    static Popups Build(Engine::GameObject* canvas);
    static void InstallPictureClient();
};

}  // namespace Korvell::Games::Ludo
