#pragma once

#include <string>

namespace Korvell::Games::Ludo::Themes {

// Anything that re-skins itself when the table's theme changes. Main thread.
class IThemeListener {
  public:
    virtual ~IThemeListener() = default;
    virtual void OnThemeChanged(const std::string& themeIdentifier) = 0;
};

}  // namespace Korvell::Games::Ludo::Themes
