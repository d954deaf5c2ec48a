#pragma once

#include <string>

#include "engine/platform/Screen.h"

namespace Korvell::View {

// What the view draws into and with. The render target is `width` × `height` pixels; the
// engine's Screen keeps its own (device) size and the view scales between the two.
struct ViewConfig {
    int width = 540;
    int height = 960;
    // Empty: the KORVELL_FONT environment variable, else the DejaVu Sans of fonts-dejavu-core.
    std::string fontPath;
    std::string title = "Korvell";

    // The font file to open: `fontPath`, else $KORVELL_FONT, else the system default.
    std::string ResolvedFontPath() const;

    // A portrait target for Portrait orientations, a landscape one otherwise (the longer
    // side kept), and the matching device size for Screen (1080 × 1920 or 1920 × 1080).
    static ViewConfig ForOrientation(Engine::ScreenOrientation orientation, int longSide = 960);
    static void ScreenSizeFor(Engine::ScreenOrientation orientation, int* width, int* height);
};

}  // namespace Korvell::View
