#pragma once

#include "games/ludo/ui/popups/LudoPopupNames.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class ReportPopupBox;
class RulesPopup;
class ThemesPopup;

// The table's popups as scene content, all hidden, under one "Popups" object that
// fills `canvas`: the shared ones with Ludo's values (LudoPopupTable), and Ludo's own.
// Also makes Ludo's status records the popups' (PopupBox::SetStatusRecord), adds the
// scene's theme manager when there is none yet and installs the HTTP client as the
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
