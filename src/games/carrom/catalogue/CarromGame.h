#pragma once

namespace Korvell::Games::Carrom {

// Carrom's entry in the game catalogue: "carrom", portrait, the "carrom" section of the
// scene content, the Carrom scene (CarromScene), its bot for development hosts (CarromBot
// in that scene), and the view's art (CarromSpriteArt).
struct CarromGame {
    // Adds the entry to Common::GameCatalogue (the build calls it through the host's
    // generated list of linked games).
    static void Register();
};

}  // namespace Korvell::Games::Carrom
