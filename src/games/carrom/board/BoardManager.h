#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/routines/RoutineHandle.h"
#include "games/carrom/board/BoardTable.h"
#include "games/carrom/board/CarromEffects.h"
#include "games/carrom/board/SubmitTurnReport.h"
#include "games/carrom/board/TurnLayout.h"
#include "games/carrom/protocol/CoinType.h"

namespace Korvell::Engine {
class SpriteRenderer;
}
namespace Korvell::Engine::Physics2D {
class Collider2D;
}

namespace Korvell::Games::Carrom {

class CarromCoin;
class CarromStriker;

// Owns the coins and keeps them in step with the game server: lays out a fresh board,
// turns it by the server's seed, restores the agreed layout before every strike, watches
// a strike until every piece rests and then reports the settled board ("submitTurn", for
// the struck turn only), and applies the server's turn results and reconnection layouts
// (the queen flies to its owner's score, pocketed coins to the score of the player credited
// with them). Coin ids follow the set-up order: whites, then blacks, then the queen.
// Positions are world units; score displays are given as screen points. Called by the game
// manager on the main thread; it checks the strike every physics step.
class BoardManager : public Engine::Component {
  public:
    // Builds one coin object (carrying a CarromCoin) under `parent`; the scene's templates.
    using CoinTemplate = std::function<CarromCoin*(Engine::GameObject* parent)>;

    CoinTemplate whiteCoinTemplate, blackCoinTemplate, redCoinTemplate;
    Engine::Transform* redCoinTransform = nullptr;
    std::vector<Engine::Transform*> whiteCoinsTransforms, blackCoinsTransforms;
    std::vector<Engine::Transform*> FreestylewhiteCoinsTransforms, FreestyleblackCoinsTransforms;
    Engine::SpriteRenderer* Markings = nullptr;
    std::string FreestyleMarkings;  // the sprite the markings show in freestyle
    CarromCoin* redCoin = nullptr;
    std::vector<CarromCoin*> coins;
    std::vector<CarromCoin*> pocketedCoins;
    Engine::GameObject* coinsParent = nullptr;
    Engine::GameObject* freeStyleCoinsParent = nullptr;
    CarromStriker* striker = nullptr;
    bool isStriked = false;
    int strikedTurnId = -1;
    std::vector<Engine::Physics2D::Collider2D*> spawnColliders;
    BoardTable table;
    Engine::Transform* playerScoreAnimTarget = nullptr;
    Engine::Transform* opponentScoreAnimTarget = nullptr;
    CoinType ShineAnimCoinType = CoinType::White;

    // Wiring from the table: the "submitTurn" sender and the sound/vibration player.
    SubmitTurnSender submitTurn;
    CarromEffects effects;

    static constexpr float kStrikeWatchDelay = 0.5f;  // seconds after the strike
    static constexpr float kShineInterval = 5.0f;

    void SetupCoins(const BoardTable& newTable);
    void SetCoinsRandomRotation(float seed);
    void OnTurnChange(const BoardTable& newTable);
    void SetStriked(const BoardTable& newTable);
    void SetTurnFinished(const TurnLayout& data);
    void SetRconData(const TurnLayout& data);
    void BeforeRcon();

    bool hasAllCoinsStopped() const;
    std::vector<CoinVector2> GetSpawnPoses() const;

  protected:
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    bool IsFreestyle() const;
    Engine::GameObject* CurrentParent() const;
    void ClearExistingCoins();
    void PlayAssignedMenShine();
    void CheckForStriked();
    void SubmitTurnData();
    void SetRedCoin(const Coin* coin);
    void SetCoins(const TurnLayout& data);
    Engine::Vector3 CalculateTargetAnimPos(const CarromCoin& coin, const std::vector<BoardScore>& scores) const;
    Engine::Vector3 ScreenToWorld(const Engine::Transform* display) const;
    void ApplyQueenAndCoins(const TurnLayout& data);
    CarromCoin* MakeCoin(const CoinTemplate& make, Engine::Transform* spot, Engine::GameObject* parent);

    bool coinsInitialised_ = false;
    std::string classicMarkings_;
    Engine::RoutineHandle shineLoop_;
    Engine::RoutineHandle strikeDelay_;
};

}  // namespace Korvell::Games::Carrom
