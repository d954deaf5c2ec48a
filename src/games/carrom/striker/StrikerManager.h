#pragma once

#include "engine/core/Component.h"
#include "games/carrom/board/BoardTable.h"
#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::Games::Carrom {

class CarromStriker;
class StrikerMover;

// Hands the striker and the slider to whoever's turn it is: the local player aims, the
// watching player sees the opponent's placement and aim; applies the server's strike.
// Called by the game manager on the main thread.
class StrikerManager : public Engine::Component {
  public:
    StrikerMover* strikerMover = nullptr;
    CarromStriker* striker = nullptr;
    Engine::GameObject* sliderParent = nullptr;  // the slider's parent object, shown with the striker

    void SetTurn(const BoardTable& table);
    void MoveOpponentStriker(const CoinVector2& strikerPos, const CoinVector2& strikerForce);
    void SetStriked(const CoinVector2& strikerPos, const CoinVector2& strikerForce);
    void RemoveTurn();
    void ShowStrikerBar(bool show);
    void SetStrike();

  protected:
    void Start() override;
};

}  // namespace Korvell::Games::Carrom
