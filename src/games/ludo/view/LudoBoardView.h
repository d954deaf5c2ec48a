#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include "engine/core/Camera.h"

namespace Korvell::Games::Ludo {

class BoardCell;
class BoardManager;
class Pawn;

// What the view needs to draw a Ludo board scene, kept in step every LateUpdate: the
// board picture under the board's root, a sprite on each pawn's sprite holder (the pawn's
// sprite name and draw order; hidden with the holder), a pulsing mark on every cell that
// takes taps, and, when the scene has none, a main camera that fits the board to the
// screen and is turned so the local colour sits at the bottom left. Game code stays
// free of any drawing library: these are the engine's render models. Main thread.
class LudoBoardView : public Engine::Component {
  public:
    static constexpr float kPawnSize = 0.54f;  // world units, before the pawn's own scale

  protected:
    void LateUpdate() override;

  private:
    void DressBoard(BoardManager& manager);
    void DressPawn(Pawn& pawn);
    void DressCell(BoardCell& cell, float pulse);
    void KeepCamera();

    Engine::WeakRef<Engine::Camera> camera_;  // the camera this view made, if any
};

}  // namespace Korvell::Games::Ludo
