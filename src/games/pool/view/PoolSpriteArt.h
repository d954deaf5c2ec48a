#pragma once

#include <memory>

#include "engine/view/art/SpriteArt.h"

namespace Korvell::Games::Pool {

// Pool's pictures for the view, drawn from shapes: "PoolTable" (frame, cloth, cushions,
// pockets, markings; PoolTablePicture), "PoolRackChannel", "PoolCueBall" and "PoolBall1"
// .. "PoolBall15" (PoolBallPicture; the nine-ball rack uses 1–9 of them), and the cue's
// pictures (PoolCuePicture: stick, power meter bar and handle, fine-aim wheel and tiles,
// spin disc, button and marker, ghost ball). Balls keep a square in UI images. Sorting
// layers, bottom up: Table (the table and the channel), Balls, Default (the aim lines and
// the ghost ball), Foreground (the stick and the controls).
class PoolSpriteArt : public View::SpriteArt {
  public:
    static std::shared_ptr<const PoolSpriteArt> Shared();

    // "PoolCueBall" for 0, "PoolBall<n>" for 1..15.
    static std::string BallSprite(int number);

    bool Knows(std::string_view sprite) const override;
    bool Draw(View::ShapeCanvas& canvas, std::string_view sprite, const View::ArtFrame& frame,
              Engine::Color tint) const override;
    bool KeepsSquare(std::string_view sprite) const override;
    std::vector<std::string> SortingLayers() const override;
};

}  // namespace Korvell::Games::Pool
