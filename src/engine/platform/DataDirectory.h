#pragma once

#include <string>

namespace Korvell::Engine {

// The folder for persisted data (settings). Chosen, in order, by Set() (the launcher's
// --data-dir), the KORVELL_DATA_DIR environment variable, $XDG_DATA_HOME/korvell,
// $HOME/.local/share/korvell, or ./korvell-data. Main thread.
class DataDirectory {
  public:
    static std::string Get();
    // "" goes back to the environment/default choice.
    static void Set(std::string path);
    // Creates the folder (and parents) if needed; false when it cannot.
    static bool Ensure(const std::string& path);
};

}  // namespace Korvell::Engine
