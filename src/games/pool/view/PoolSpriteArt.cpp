/*
 * Maps sprite names to the code that paints them. Knows and Draw both test the table and channel
 * names, the ball numbers read by BallNumber, and the names of the screen and cue pictures, so a
 * new picture has to be added to both. Draw hands each name to one picture class and returns
 * whether it was drawn. The class adds no fields, and Shared gives every caller the same object.
 */
#include "games/pool/view/PoolSpriteArt.h"

#include <charconv>

#include "engine/view/art/ShapeCanvas.h"
#include "games/pool/view/PoolBallPicture.h"
#include "games/pool/view/PoolCuePicture.h"
#include "games/pool/view/PoolScreenPicture.h"
#include "games/pool/view/PoolTablePicture.h"

namespace Korvell::Games::Pool {
namespace {

// The number of a ball sprite (0 the cue ball), or -1.
int BallNumber(std::string_view sprite) {
    if (sprite == "PoolCueBall") {
        return 0;
    }
    constexpr std::string_view kPrefix = "PoolBall";
    if (!sprite.starts_with(kPrefix)) {
        return -1;
    }
    // Only a plain number filling the whole rest of the name counts: "PoolBall7" gives 7, while
    // "PoolBall07", "PoolBall7x" and "PoolBall16" give -1. "PoolBallHighlight" shares the prefix
    // but has no digits, so it gets -1 too and goes on to PoolScreenPicture.
    const std::string_view digits = sprite.substr(kPrefix.size());
    int n = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0')) {
        return -1;
    }
    return n >= 1 && n <= 15 ? n : -1;
}

}  // namespace

std::shared_ptr<const PoolSpriteArt> PoolSpriteArt::Shared() {
    static const auto art = std::make_shared<const PoolSpriteArt>();
    return art;
}

// The reverse of BallNumber for 0 to 15. Other numbers still yield a name, but one that Knows
// refuses.
std::string PoolSpriteArt::BallSprite(int number) {
    return number == 0 ? std::string("PoolCueBall") : "PoolBall" + std::to_string(number);
}

bool PoolSpriteArt::Knows(std::string_view sprite) const {
    return sprite == "PoolTable" || sprite == "PoolRackChannel" || BallNumber(sprite) >= 0 ||
           PoolCuePicture::Knows(sprite) || PoolScreenPicture::Knows(sprite);
}

bool PoolSpriteArt::Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
                         Engine::Color tint) const {
    if (sprite == "PoolTable") {
        // Hundreds of shapes: drawn once per pixel size and tint.
        canvas.DrawCached("PoolTable/" + View::ByteText(tint), frame,
                          [tint](View::ShapeCanvas& c, const View::ArtFrame& f) {
                              PoolTablePicture::DrawTable(c, f, tint);
                          });
        return true;
    }
    if (sprite == "PoolRackChannel") {
        PoolTablePicture::DrawChannel(canvas, frame, tint);
        return true;
    }
    if (const int n = BallNumber(sprite); n >= 0) {
        PoolBallPicture::Draw(canvas, frame, n, tint);
        return true;
    }
    if (PoolScreenPicture::Knows(sprite)) {
        return PoolScreenPicture::Draw(canvas, sprite, frame, tint);
    }
    return PoolCuePicture::Draw(canvas, sprite, frame, tint);
}

bool PoolSpriteArt::KeepsSquare(std::string_view sprite) const {
    // The screen pictures are circles and rings in the frame's own units, so an oblong rectangle
    // would squash them into ellipses.
    return BallNumber(sprite) >= 0 || PoolScreenPicture::Knows(sprite);
}

std::vector<std::string> PoolSpriteArt::SortingLayers() const {
    return {"Table", "Balls", "Default", "Foreground"};
}

}  // namespace Korvell::Games::Pool
