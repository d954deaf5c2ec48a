#pragma once

namespace Korvell::Games::Ludo {

// Ludo's entry in the game catalogue: "ludo", portrait, the "ludo" section of the scene
// content, the Ludo scene with its table (LudoScene, LudoTableScene), LudoBot and
// LudoPracticeBot for `--bot`, and the view's art and render models (LudoTableView).
struct LudoGame {
    // Adds the entry to Common::GameCatalogue (the build calls it through the host's
    // generated list of linked games).
    static void Register();
};

}  // namespace Korvell::Games::Ludo
