/*
 * Chooses the view's font path and the pixel sizes for an orientation. The target size keeps the
 * long side given by the caller, while the Screen size is fixed at 1080 by 1920 or the same turned
 * sideways.
 */
#include "engine/view/ViewConfig.h"

#include <cstdlib>

namespace Korvell::View {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool IsPortrait(Engine::ScreenOrientation orientation) {
    return orientation == Engine::ScreenOrientation::Portrait ||
           orientation == Engine::ScreenOrientation::PortraitUpsideDown ||
           orientation == Engine::ScreenOrientation::AutoRotation;
}

}  // namespace

std::string ViewConfig::ResolvedFontPath() const {
    if (!fontPath.empty()) {
        return fontPath;
    }
    if (const char* env = std::getenv("KORVELL_FONT"); env != nullptr && *env != '\0') {
        return env;
    }
    return kDefaultFont;
}

ViewConfig ViewConfig::ForOrientation(Engine::ScreenOrientation orientation, int longSide) {
    ViewConfig config;
    // Multiplying before dividing keeps precision: 960 gives 8640 / 16 = 540, and 100 is cut down
    // to 56.
    const int shortSide = longSide * 9 / 16;
    config.width = IsPortrait(orientation) ? shortSide : longSide;
    config.height = IsPortrait(orientation) ? longSide : shortSide;
    return config;
}

void ViewConfig::ScreenSizeFor(Engine::ScreenOrientation orientation, int* width, int* height) {
    *width = IsPortrait(orientation) ? 1080 : 1920;
    *height = IsPortrait(orientation) ? 1920 : 1080;
}

}  // namespace Korvell::View
