#pragma once

#include <string>
#include <vector>

#include "common/popups/PopupBox.h"
#include "games/ludo/ui/popups/LudoPopupNames.h"

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

// The marker shown on a theme's choice while it is the current theme.
struct ThemeHighlight {
    std::string identifier;
    Engine::GameObject* highlight = nullptr;
};

// The theme picker. Opening closes the other popups and is reported to the host
// (LudoThemesOpen); choosing a theme highlights it, applies it to every themed object
// and reports it (LudoThemeChange with the identifier).
class ThemesPopup : public PopupBox {
  public:
    static constexpr const char* ShowClip = "ShowThemes";
    static constexpr const char* HideClip = "HideThemes";
    // The themes offered, in order; "default" first.
    static const std::vector<std::string>& ThemeIdentifiers();

    Engine::ClipPlayer* anim = nullptr;
    std::vector<ThemeHighlight> Highlights;
    Engine::Button* closeButton = nullptr;

    static ThemesPopup* CreateUnder(Engine::GameObject* parent);

    void ShowPopup(bool show) override;
    void OnThemeSelected(const std::string& identifier);

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Shows the first highlight whose identifier matches and hides every other.
    void Highlight(const std::string& identifier, bool ignoreCase);
};

}  // namespace Korvell::Games::Ludo
