#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/carrom/protocol/PlayerSide.h"

namespace Korvell::Games::Carrom {

class BoardManager;

// What the view needs beyond the pieces' own sprites, kept in step every LateUpdate: a
// coin's shine stripe shows only while it sweeps (the view has no sprite masks), and, when
// the scene has none, a main camera fitting the board and its slider to the screen, turned
// half round for the Top side so the local baseline is at the bottom. No drawing library.
// Main thread.
class CarromBoardView : public Engine::Component {
  public:
    BoardManager* board = nullptr;
    PlayerSide side = PlayerSide::Bottom;

  protected:
    void LateUpdate() override;

  private:
    void KeepCamera();
    Engine::WeakRef<Engine::Camera> camera_;
};

}  // namespace Korvell::Games::Carrom
