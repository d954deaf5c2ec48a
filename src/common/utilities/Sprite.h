#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Korvell::Common::Utilities {

// A picture fetched at run time: the encoded bytes as received (PNG, JPEG...), kept
// for the view to decode, under a name a UI Image can show. `width`/`height` are the
// picture's pixels when its header told them, else 0 (the view takes the decoded size).
// The whole picture is the sprite; `pivot` is in fractions of its size.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    Engine::Vector2 pivot{0.5f, 0.5f};
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;

    // The pixel size from a PNG header (IHDR), or {0, 0} when `bytes` is no PNG.
    static std::pair<int, int> PngSize(const std::vector<std::uint8_t>& bytes);
};

}  // namespace Korvell::Common::Utilities
