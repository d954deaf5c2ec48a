// Downloaded picture bytes through the header reader: any input gives a size of zero or
// a plausible positive one, never a read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/utilities/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto [width, height] = Korvell::Common::Utilities::Sprite::PngSize(bytes);
    if ((width == 0) != (height == 0) || width < 0 || height < 0) {
        std::abort();
    }
    return 0;
}
