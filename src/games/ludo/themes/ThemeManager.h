#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Korvell::Games::Ludo::Themes {

class IThemeListener;

// Keeps the table's theme in the stored settings ("ThemeIdentifier", default "default")
// and tells every registered listener when it changes. Listeners are held process-wide,
// at most once each, in registration order, so a listener may register before the
// scene's manager exists. Identifiers match ignoring case. Main thread.
class ThemeManager : public Engine::Component {
  public:
    static constexpr std::string_view THEMEIDENTIFIER = "ThemeIdentifier";
    static constexpr std::string_view DefaultTheme = "default";

    // The last manager created (null once it is destroyed).
    static ThemeManager* instance;

    // Stores `identifier` as the current theme, then notifies all listeners.
    static void ChangeTheme(const std::string& identifier);
    // Shows `identifier` on every themed object, now and when enabled later, without
    // storing it: the player's stored choice is kept for later tables. Lasts until the
    // next ChangeTheme or until the scene's manager is destroyed.
    static void ShowThemeForThisTable(const std::string& identifier);
    // Calls OnThemeChanged(current identifier) on every listener in registration order.
    static void TriggerChangeTheme();
    static void AddListener(IThemeListener* listener);
    static void RemoveListener(IThemeListener* listener);
    static std::size_t ListenerCount();

    static std::string _currentThemeIdentifier();
    static void Set_currentThemeIdentifier(const std::string& identifier);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvell::Games::Ludo::Themes
