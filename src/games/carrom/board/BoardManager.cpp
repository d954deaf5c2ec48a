/*
 * Lays out a carrom board's coins, watches a strike until everything rests, reports the result and
 * applies the layouts it is handed. SetupCoins creates the coins and gives them the ids by which
 * later layouts find them, so it has to run first. SetStriked arms a delayed watch that
 * FixedUpdate polls; once coins and striker rest, SubmitTurnData passes a report to submitTurn.
 * SetTurnFinished and SetRconData place the red coin, then the others. `table` holds the latest
 * table state and decides between classic and freestyle behaviour throughout.
 */
#include "games/carrom/board/BoardManager.h"

#include <algorithm>
#include <string>

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "engine/core/Camera.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/physics2d/RigidBody2DComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/board/CoinAnimator.h"
#include "games/carrom/striker/CarromStriker.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Common::StringExtensions;
using Engine::GameObject;
using Engine::Vector3;

namespace {

constexpr const char* kFreestyleRegular = "freestyle_regular";

// A coroutine keeps its by-value parameters in its own frame, so `action` outlives the caller's
// temporary; a reference would dangle once the routine is suspended.
Engine::Routine AfterDelay(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    action();
}

const Coin* FindCoin(const std::vector<Coin>& list, int id) {
    for (const Coin& c : list) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

}  // namespace

bool BoardManager::IsFreestyle() const { return StringExtensions::IsEqualsIgnoreCase(table.gameType, kFreestyleRegular); }

GameObject* BoardManager::CurrentParent() const {
    return IsFreestyle() && freeStyleCoinsParent != nullptr ? freeStyleCoinsParent : coinsParent;
}

// Returns null and adds nothing when the template is empty, the spot is null or the template makes
// no coin. The id is the coin's index in `coins`, so a skipped spot leaves no gap: spots A, null,
// B give ids 0 and 1.
CarromCoin* BoardManager::MakeCoin(const CoinTemplate& make, Engine::Transform* spot, GameObject* parent) {
    if (!make || spot == nullptr) {
        return nullptr;
    }
    CarromCoin* coin = make(parent);
    if (coin == nullptr) {
        return nullptr;
    }
    Engine::Transform& t = coin->transform();
    t.SetPosition(spot->position());
    t.SetRotation(Engine::Quaternion::identity());
    coin->effects = &effects;
    coin->Init(static_cast<int>(coins.size()));
    coins.push_back(coin);
    return coin;
}

void BoardManager::SetupCoins(const BoardTable& newTable) {
    table = newTable;
    const bool freestyle = IsFreestyle();
    if (Markings != nullptr) {
        // The classic sprite is saved before freestyle first replaces it, so that a later classic
        // table can get it back.
        if (classicMarkings_.empty()) {
            classicMarkings_ = Markings->sprite;
        }
        Markings->sprite = freestyle ? FreestyleMarkings : classicMarkings_;
    }
    if (coinsParent != nullptr) {
        // Without a freestyle parent, CurrentParent falls back to this one, so it must then stay
        // active in freestyle too.
        coinsParent->SetActive(!freestyle || freeStyleCoinsParent == nullptr);
    }
    if (freeStyleCoinsParent != nullptr) {
        freeStyleCoinsParent->SetActive(freestyle);
    }
    // Has to come before the first MakeCoin, because ids count from the size of `coins`. On the
    // first set-up there is nothing to clear and it only logs its warning.
    ClearExistingCoins();
    GameObject* parent = CurrentParent();
    const auto& whites = freestyle ? FreestylewhiteCoinsTransforms : whiteCoinsTransforms;
    const auto& blacks = freestyle ? FreestyleblackCoinsTransforms : blackCoinsTransforms;
    // Whites, blacks, then red: this order fixes the ids, and layouts look coins up by id. With 9
    // whites and 9 blacks the red coin gets id 18.
    for (Engine::Transform* spot : whites) {
        MakeCoin(whiteCoinTemplate, spot, parent);
    }
    for (Engine::Transform* spot : blacks) {
        MakeCoin(blackCoinTemplate, spot, parent);
    }
    redCoin = MakeCoin(redCoinTemplate, redCoinTransform, parent);
    coinsInitialised_ = true;
    // The entries point at coins of the old layout, which are on their way to being destroyed.
    pocketedCoins.clear();
}

void BoardManager::ClearExistingCoins() {
    if (!coinsInitialised_) {
        Debug::LogWarning("Coins are not initialised yet.");
        return;
    }
    for (CarromCoin* coin : coins) {
        // Out of the world at once (the object itself goes at the end of the frame), so the
        // new layout never meets the old one.
        coin->gameObject().SetActive(false);
        GameObject::Destroy(&coin->gameObject());
    }
    coins.clear();
    redCoin = nullptr;
}

void BoardManager::SetCoinsRandomRotation(float seed) {
    GameObject* parent = CurrentParent();
    // Pocketed coins keep their place and state: turning the layout must not put them back.
    std::vector<Vector3> kept;
    for (CarromCoin* coin : coins) {
        kept.push_back(coin->transform().position());
    }
    if (parent != nullptr) {
        // A seed of 0.5 turns the parent, and the coins under it, by 90 degrees.
        parent->transform().SetEulerAngles({0.0f, 0.0f, seed * 180.0f});
    }
    for (std::size_t i = 0; i < coins.size(); ++i) {
        CarromCoin* coin = coins[i];
        if (coin->isPocketed) {
            coin->transform().SetPosition(kept[i]);
        } else {
            // A coin still on the board is initialised again at its turned place, under the id it
            // already has.
            coin->Init(coin->coinId);
        }
    }
}

void BoardManager::OnTurnChange(const BoardTable& newTable) {
    table = newTable;
    for (CarromCoin* coin : coins) {
        coin->PrepareForStrike();
    }
    PlayAssignedMenShine();
}

// Lights the coins of one colour and schedules itself again after kShineInterval. Stopping the old
// loop first keeps a call from OnTurnChange from leaving two loops running. On an inactive object
// the loop ends, and a later call has to start it again.
void BoardManager::PlayAssignedMenShine() {
    if (shineLoop_) {
        StopRoutine(shineLoop_);
        shineLoop_ = {};
    }
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    CoinType lit = table.assignedCoinType;
    if (IsFreestyle()) {
        // Freestyle assigns no colour to watch here, so each round swaps: White is followed by
        // Black, and anything else by White.
        ShineAnimCoinType = ShineAnimCoinType == CoinType::White ? CoinType::Black : CoinType::White;
        lit = ShineAnimCoinType;
    }
    for (CarromCoin* coin : coins) {
        if (coin->type == lit) {
            if (auto* animator = coin->GetComponent<CoinAnimator>()) {
                animator->TriggerShineAnim();
            }
        }
    }
    shineLoop_ = StartRoutine(AfterDelay(kShineInterval, [this] {
        // The handle is cleared before the call, or PlayAssignedMenShine would stop the very
        // routine it is running in.
        shineLoop_ = {};
        PlayAssignedMenShine();
    }));
}

void BoardManager::SetStriked(const BoardTable& newTable) {
    table = newTable;
    // A second strike during the delay replaces the first, so only the latest one arms the watch.
    if (strikeDelay_) {
        StopRoutine(strikeDelay_);
    }
    // The struck turn is the one of this call: a turn change during the delay must not
    // make the watch report for the new turn.
    const int struckTurn = newTable.turnId;
    // Arming at once would let the next FixedUpdate find coins that have not started moving yet
    // and submit the turn too early.
    strikeDelay_ = StartRoutine(AfterDelay(kStrikeWatchDelay, [this, struckTurn] {
        strikeDelay_ = {};
        isStriked = true;
        strikedTurnId = struckTurn;
    }));
}

// Cancels both stages of the watch: the delay still running and the flag it may already have set.
void BoardManager::BeforeRcon() {
    if (strikeDelay_) {
        StopRoutine(strikeDelay_);
        strikeDelay_ = {};
    }
    isStriked = false;
    strikedTurnId = -1;
}

void BoardManager::FixedUpdate() { CheckForStriked(); }

void BoardManager::CheckForStriked() {
    if (isStriked && hasAllCoinsStopped()) {
        // Lowered before submitting, so that one strike is submitted once and not again at every
        // later physics step.
        isStriked = false;
        SubmitTurnData();
    }
}

bool BoardManager::hasAllCoinsStopped() const {
    for (const CarromCoin* coin : coins) {
        if (!coin->isStoppedMoving()) {
            return false;
        }
    }
    // A board without a striker counts its striker as stopped; with no coins either, the result is
    // true.
    return striker == nullptr || striker->isStoppedMoving();
}

void BoardManager::SubmitTurnData() {
    // The turn may have changed while the coins were rolling. The result then belongs to an older
    // turn and is dropped with a warning.
    if (strikedTurnId != table.turnId) {
        Debug::LogWarning("BoardManager: SubmitTurnData : striked turn id: " + std::to_string(strikedTurnId) +
                          " doesn't match with current turn id : " + std::to_string(table.turnId));
        return;
    }
    SubmitTurnReport report;
    for (const CarromCoin* coin : coins) {
        // The red coin travels in its own field, so it must not appear in the list as well.
        if (coin != redCoin) {
            report.coins.push_back(coin->GetCoinObj());
        }
    }
    if (redCoin != nullptr) {
        report.red = redCoin->GetCoinObj();
    }
    if (striker != nullptr) {
        report.striker = striker->GetStrikerObj();
        if (const CarromCoin* first = striker->FirstHitCoin()) {
            report.firstHitCoin = first->GetCoinObj();
        }
    }
    report.spawnPoses = GetSpawnPoses();
    if (submitTurn) {
        submitTurn(report);
    }
}

// Returns the spots nothing is lying on. Spots without a collider, a body or a physics scene are
// left out instead of being reported as free.
std::vector<CoinVector2> BoardManager::GetSpawnPoses() const {
    std::vector<CoinVector2> free;
    for (Engine::Physics2D::Collider2D* spot : spawnColliders) {
        if (spot == nullptr || spot->gameObject == nullptr) {
            continue;
        }
        auto* body = spot->gameObject->GetComponent<Engine::Physics2D::RigidBody2DComponent>();
        if (body == nullptr || body->Scene() == nullptr) {
            continue;
        }
        const Engine::Vector2 at = spot->Position();
        auto hits = body->Scene()->World().OverlapCircle(at, spot->Radius(), Engine::Physics2D::QueryTriggers2D::Ignore);
        // The query can return the spot's own collider, which would make the spot look taken by
        // itself.
        std::erase(hits, spot);
        if (hits.empty()) {
            free.emplace_back(at);
        }
    }
    return free;
}

Vector3 BoardManager::ScreenToWorld(const Engine::Transform* display) const {
    const Vector3 screen = display != nullptr ? display->position() : Vector3{};
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) {
        return {};
    }
    // The distance from the camera to the plane z = 0, where the board lies: a camera at z = -10
    // gives a depth of 10.
    const float depth = -camera->transform().position().z;
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    world.z = 0.0f;
    return world;
}

Vector3 BoardManager::CalculateTargetAnimPos(const CarromCoin& coin, const std::vector<BoardScore>& scores) const {
    if (!IsFreestyle()) {
        // In classic play the colour decides: coins of the assigned type go to the local player's
        // score, the others to the opponent's.
        return ScreenToWorld(coin.type == table.assignedCoinType ? playerScoreAnimTarget : opponentScoreAnimTarget);
    }
    const Engine::Transform* display = nullptr;
    for (const BoardScore& score : scores) {
        // In freestyle the colour says nothing about the owner, so the score that lists the coin
        // decides; if several list it, the last one wins.
        if (FindCoin(score.pocketedCoins, coin.coinId) != nullptr) {
            display = score.playerName == table.localPlayerName ? playerScoreAnimTarget : opponentScoreAnimTarget;
        }
    }
    if (display == nullptr) {
        // The screen point (0, 0, 0).
        static const Vector3 origin{};
        const Engine::Camera* camera = Engine::Camera::main();
        if (camera == nullptr) {
            return origin;
        }
        Vector3 world = camera->ScreenToWorldPoint({0, 0, -camera->transform().position().z});
        world.z = 0.0f;
        return world;
    }
    return ScreenToWorld(display);
}

// A null coin means there is no news of the red one, and it stays as it is.
void BoardManager::SetRedCoin(const Coin* coin) {
    if (coin != nullptr && redCoin != nullptr) {
        redCoin->SetCoinObj(*coin, true);
    }
}

void BoardManager::ApplyQueenAndCoins(const TurnLayout& data) {
    const BoardScore* owner = nullptr;
    // The first score that has pocketed or covered the queen counts as her owner.
    for (const BoardScore& s : data.scores) {
        if (s.queenPocketed || s.queenCovered) {
            owner = &s;
            break;
        }
    }
    std::optional<Coin> entry;
    if (redCoin != nullptr) {
        if (const Coin* found = FindCoin(data.coins, redCoin->coinId)) {
            entry = *found;
        } else if (owner != nullptr) {
            // The layout may leave out a queen somebody owns; her present state then serves as the
            // base for the pocketed entry.
            entry = redCoin->GetCoinObj();
        }
    }
    if (owner != nullptr && entry) {
        const bool local = StringExtensions::IsEqualsIgnoreCase(owner->playerName, table.localPlayerName);
        const Vector3 at = ScreenToWorld(local ? playerScoreAnimTarget : opponentScoreAnimTarget);
        // An owned queen is shown at her owner's score and marked pocketed, whatever position the
        // layout gave.
        entry->pos = CoinVector2(at.xy());
        entry->isPocketed = true;
    }
    // Comes before SetCoins, which skips the red coin and may return early on an empty list.
    SetRedCoin(entry ? &*entry : nullptr);
    SetCoins(data);
}

void BoardManager::SetTurnFinished(const TurnLayout& data) { ApplyQueenAndCoins(data); }

void BoardManager::SetCoins(const TurnLayout& data) {
    // A coin missing from the layout counts as pocketed below, so an empty list would pocket the
    // whole board.
    if (data.coins.empty()) {
        Debug::LogWarning("SetCoins : updatedCoins.Count : " + std::to_string(data.coins.size()));
        return;
    }
    for (CarromCoin* coin : coins) {
        if (coin == redCoin) {
            continue;
        }
        const Vector3 target = CalculateTargetAnimPos(*coin, data.scores);
        const auto recorded = std::find(pocketedCoins.begin(), pocketedCoins.end(), coin);
        if (const Coin* found = FindCoin(data.coins, coin->coinId)) {
            Coin entry = *found;
            if (entry.isPocketed) {
                entry.pos = CoinVector2(target.xy());
                if (recorded == pocketedCoins.end()) {
                    pocketedCoins.push_back(coin);
                }
            } else if (recorded != pocketedCoins.end()) {
                pocketedCoins.erase(recorded);
                if (!IsFreestyle()) {
                    coin->transform().SetPosition(target);
                }
            }
            coin->SetCoinObj(entry, true);
        } else {
            // Not in the layout at all: the coin is pocketed to its score position and recorded
            // once.
            coin->SetPocketed(target);
            if (recorded == pocketedCoins.end()) {
                pocketedCoins.push_back(coin);
            }
        }
    }
}

void BoardManager::SetRconData(const TurnLayout& data) {
    isStriked = false;
    if (striker != nullptr) {
        striker->DeactivateInput();
    }
    // With no coins in the data the board is built afresh from the current table, and the seed
    // turns it. The striker position in the data is not used in this case.
    if (data.coins.empty()) {
        SetupCoins(table);
        SetCoinsRandomRotation(data.seed);
        return;
    }
    ApplyQueenAndCoins(data);
    if (striker != nullptr) {
        striker->MoveStrikerToPosition(Vector3{data.striker.pos.x, data.striker.pos.y, 0.0f}, true);
    }
}

// These pointers are not owned here, so they are only forgotten, not destroyed.
void BoardManager::OnDestroy() {
    coins.clear();
    pocketedCoins.clear();
    redCoin = nullptr;
    striker = nullptr;
}

}  // namespace Korvell::Games::Carrom
