/*
 * Reads a picture's pixel size straight from the fixed offsets of a PNG header, without decoding
 * the image.
 */
#include "common/utilities/Sprite.h"

#include <array>
#include <cstring>

namespace Korvell::Common::Utilities {
namespace {

// Each byte is widened to 32 unsigned bits before shifting, so a high first byte cannot overflow a
// signed int; 00 00 01 00 gives 256.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

}  // namespace

std::pair<int, int> Sprite::PngSize(const std::vector<std::uint8_t>& bytes) {
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test comes first: the later reads reach offset 23.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return {0, 0};
    }
    const std::uint32_t w = BigEndian32(bytes.data() + 16);
    const std::uint32_t h = BigEndian32(bytes.data() + 20);
    // PNG limits dimensions to 2^31 - 1; zero is invalid.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        return {0, 0};
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace Korvell::Common::Utilities
