#pragma once

#include <string>
#include <vector>

#include "common/extensions/StringExtensions.h"
#include "engine/core/Component.h"
#include "games/ludo/themes/IThemeListener.h"

namespace Korvell::Games::Ludo::Themes {

// A scene object's per-theme look. Registers with the theme manager when enabled (and
// re-applies the current theme to every listener at once, so an object enabled later is
// themed immediately), unregisters when destroyed. Main thread.
class ThemeComponentBase : public Engine::Component, public IThemeListener {
  public:
    ~ThemeComponentBase() override;
    void OnThemeChanged(const std::string& themeIdentifier) override = 0;

  protected:
    void OnDestroy() override;
    void OnEnable() override;

    // The first entry whose identifier is `id`, else the first "default" one, ignoring
    // case; null when neither exists.
    template <typename Entry>
    static const Entry* Pick(const std::vector<Entry>& entries, const std::string& id) {
        for (const Entry& e : entries) {
            if (Common::StringExtensions::IsEqualsIgnoreCase(e.identifier, id)) {
                return &e;
            }
        }
        for (const Entry& e : entries) {
            if (Common::StringExtensions::IsEqualsIgnoreCase(e.identifier, "default")) {
                return &e;
            }
        }
        return nullptr;
    }

    // Logs "No renderer found for the element :: " + object name.
    void WarnNoTarget() const;
};

}  // namespace Korvell::Games::Ludo::Themes
