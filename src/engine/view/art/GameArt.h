#pragma once

#include <memory>
#include <string_view>

namespace Korvell::View {

class SpriteArt;

// The running game's art, process-wide (one game runs per process). A development host
// installs the launched game's art before its first frame; without one the view draws
// only its generic shapes. Main thread.
class GameArt {
  public:
    // Replaces the installed art (nullptr: none).
    static void Use(std::shared_ptr<const SpriteArt> art);
    static const SpriteArt* Current();

    // The rank of a sorting layer in the installed art's order (bottom 0); a layer not
    // listed ranks just above "Default".
    static int LayerRank(std::string_view layer);
};

}  // namespace Korvell::View
