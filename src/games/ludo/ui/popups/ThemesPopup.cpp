/*
 * Builds a grid of theme choices and keeps their markers in step with the current theme. Each
 * choice made in CreateUnder passes its identifier to OnThemeSelected, which moves the marker,
 * changes the theme and then reports the change if there is a table. The current theme itself is
 * held by ThemeManager, so the popup reads it again at start and at every opening and keeps no
 * copy.
 */
#include "games/ludo/ui/popups/ThemesPopup.h"

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/popups/IPopupHost.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "games/ludo/launcher/LudoGameStatusEvent.h"
#include "games/ludo/launcher/LudoGameStatusEvents.h"
#include "games/ludo/themes/LudoThemeCatalogue.h"
#include "games/ludo/themes/ThemeManager.h"

namespace Korvell::Games::Ludo {

const std::vector<std::string>& ThemesPopup::ThemeIdentifiers() {
    return Themes::LudoThemeCatalogue::Identifiers();
}

ThemesPopup* ThemesPopup::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = PopupWidgets::Node(parent, "ThemesPopup", {0.5f, 0.5f}, {0, 0});
    root->SetActive(false);
    auto* popup = root->AddComponent<ThemesPopup>();
    popup->canDestroy = false;
    popup->anim = PopupWidgets::Clips(root, ShowClip, HideClip);
    PopupWidgets::Panel(root, "Dim", "ui_dim", {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* box =
        &PopupWidgets::Panel(root, "Box", "ui_popup_box", {0.5f, 0.5f}, {900, 1000})->gameObject();
    PopupWidgets::Label(box, "Title", "Themes", {0.5f, 0.93f}, {800, 80}, 44);
    const auto& ids = ThemeIdentifiers();
    // Fills a grid of two by two: index 0 goes to (0.28, 0.62), 1 to (0.72, 0.62), 2 to (0.28,
    // 0.25) and 3 to (0.72, 0.25). The layout has room for four themes, as every index from 2 up
    // uses the lower row.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const float x = i % 2 == 0 ? 0.28f : 0.72f;
        const float y = i < 2 ? 0.62f : 0.25f;
        Engine::Button* choice = PopupWidgets::ButtonWithLabel(
            box, "Theme_" + ids[i], "theme_preview_" + ids[i], ids[i], {x, y}, {360, 340});
        Engine::GameObject* mark = &PopupWidgets::Panel(&choice->gameObject(), "Highlight",
                                                        "ui_theme_highlight", {0.5f, 0.5f}, {0, 0})
                                        ->gameObject();
        mark->SetActive(false);
        popup->Highlights.push_back({ids[i], mark});
        // The listener keeps its own copy of the identifier, so a later tap doesn't depend on the
        // list or the loop.
        const std::string id = ids[i];
        choice->onClick.AddListener([popup, id] { popup->OnThemeSelected(id); });
    }
    popup->closeButton =
        PopupWidgets::ButtonWithLabel(box, "CloseButton", "ui_button_close", "", {0.93f, 0.95f}, {90, 90});
    popup->closeButton->onClick.AddListener([popup] { popup->ShowPopup(false); });
    return popup;
}

void ThemesPopup::Awake() {
    canDestroy = false;
}

void ThemesPopup::Start() {
    Highlight(Themes::ThemeManager::_currentThemeIdentifier(), true);
}

void ThemesPopup::Highlight(const std::string& identifier, bool ignoreCase) {
    // Stays null when nothing matches, and the second loop then hides every marker. Comparing
    // addresses there, not names, keeps a repeated identifier from lighting two markers.
    const ThemeHighlight* chosen = nullptr;
    for (const ThemeHighlight& h : Highlights) {
        const bool match = ignoreCase ? Common::StringExtensions::IsEqualsIgnoreCase(h.identifier, identifier)
                                      : h.identifier == identifier;
        if (match) {
            chosen = &h;
            break;
        }
    }
    for (const ThemeHighlight& h : Highlights) {
        if (h.highlight != nullptr) {
            h.highlight->SetActive(&h == chosen);
        }
    }
}

void ThemesPopup::ShowPopup(bool show) {
    HideOthers(this);
    if (show) {
        // The object must be active before its clip plays, and the marker is set again because the
        // theme may have changed since the last opening.
        gameObject().SetActive(true);
        Highlight(Themes::ThemeManager::_currentThemeIdentifier(), true);
    }
    ShowAnimated(show, anim, show ? ShowClip : HideClip);
    if (show) {
        SendStatusEvent(LudoGameStatusEvents::LudoThemesOpen);
    }
}

void ThemesPopup::OnThemeSelected(const std::string& identifier) {
    // Exact comparison is enough here, since the button and its marker were given the same string.
    Highlight(identifier, false);
    Themes::ThemeManager::ChangeTheme(identifier);
    // The theme has already been applied at this point, so a missing host or table costs the
    // report and not the change.
    const Common::BaseTable* table = Host() != nullptr ? Host()->CurrentTable() : nullptr;
    if (table == nullptr) {
        Common::Debugger::Debug::LogWarning("LudoThemeChange without a table : " + identifier);
        return;
    }
    Common::NativePlatformCommunicator::SendEventToPlatform(
        LudoThemeChangeEvent(table, LudoGameStatusEvents::LudoThemeChange, identifier).GetData());
}

}  // namespace Korvell::Games::Ludo
