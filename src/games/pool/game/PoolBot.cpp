#include "games/pool/game/PoolBot.h"

#include <cmath>

#include "engine/input/PointerEventData.h"
#include "engine/loop/Time.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/physics/PoolPocket.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/table/PoolTable.h"

namespace Korvell::Games::Pool {

using Gameplay::PoolBall;

Gameplay::PoolBall* PoolBot::Target() const {
    if (manager == nullptr || manager->tableManger == nullptr)
        return nullptr;
    const Table& table = manager->table();
    const bool nineBall = table.gameDefinition.gameType == GameTypes::NineBall;
    const BallType group = table.ActiveAssignedBall();
    PoolBall* best = nullptr;
    for (PoolBall* ball : manager->tableManger->Balls) {
        if (ball == nullptr || ball->pocketed || ball->IsCue())
            continue;
        bool legal = false;
        if (nineBall)
            legal = ball->id == table.lowestNumberedBall || table.lowestNumberedBall <= 0;
        else if (group == BallType::Ball8)
            legal = ball->ballType() == BallType::Ball8;
        else if (group == BallType::Solid || group == BallType::Stripe)
            legal = ball->ballType() == group;
        else
            legal = ball->ballType() != BallType::Ball8;
        if (legal && (best == nullptr || ball->id < best->id))
            best = ball;
    }
    return best;
}

bool PoolBot::Ready(Step step) {
    if (waitingOn_ != step) {
        waitingOn_ = step;
        waited_ = 0.0f;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < delaySeconds)
        return false;
    waitingOn_ = Step::Done;
    return true;
}

void PoolBot::Touch(Gameplay::CueController& controller, TouchPhase phase, Engine::Vector3 at) {
    Engine::PointerEventData data;
    data.worldPosition = at;
    switch (phase) {
        case TouchPhase::Down:
            controller.OnWorldPointerDown(data);
            break;
        case TouchPhase::Move:
            controller.OnWorldPointerMove(data);
            break;
        case TouchPhase::Up:
            controller.OnWorldPointerUp(data);
            break;
    }
}

void PoolBot::TapToAim(Gameplay::CueController& controller, Engine::Vector3 at) {
    Touch(controller, TouchPhase::Down, at);
    Touch(controller, TouchPhase::Up, at);
}

bool PoolBot::PullMeter(Gameplay::CueController& controller, float power, Engine::Vector3* pressedAt) {
    Gameplay::CuePowerMeter* meter = controller.powerMeter;
    if (meter == nullptr) {
        return false;
    }
    const Engine::Vector3 from = meter->transform().position();
    Touch(controller, TouchPhase::Down, from);
    // The handle moves with the touch along the meter, from maxZpos towards minZpos.
    Touch(controller, TouchPhase::Move, from + Engine::Vector3{0.0f, 0.0f, (meter->minZpos - meter->maxZpos) * power});
    if (pressedAt != nullptr) {
        *pressedAt = from;
    }
    return true;
}

void PoolBot::ReleaseMeter(Gameplay::CueController& controller, Engine::Vector3 pressedAt) {
    Touch(controller, TouchPhase::Up, pressedAt);
}

void PoolBot::Update() {
    if (idle || manager == nullptr || controller == nullptr || manager->tableManger == nullptr)
        return;
    Gameplay::PoolTable& table = *manager->tableManger;
    const Table& record = manager->table();
    if (record.isPracticeTable || !record.IsSelfActivePlayer()) {
        step_ = Step::Wait;
        return;
    }
    // On the eight: tap a pocket first (once per turn; the server relays the call).
    if (table.PocketsTakeInput() && !manager->IsPocketSelected() && calledTurn_ != record.turnId) {
        if (Ready(Step::Wait) && !table.objects.pockets.empty()) {
            calledTurn_ = record.turnId;
            manager->TapPocket(table.objects.pockets[static_cast<std::size_t>(record.turnId) % table.objects.pockets.size()]->pocketId);
        }
        return;
    }
    if (!controller->IsInputActive) {
        step_ = Step::Wait;
        return;
    }
    switch (step_) {
        case Step::Wait:
            if (Ready(Step::Wait))
                step_ = Step::Aim;
            break;
        case Step::Aim: {
            // A short tap on the target turns the cue towards it.
            PoolBall* target = Target();
            if (target != nullptr) {
                TapToAim(*controller, target->Position());
            }
            step_ = Step::Pull;
            break;
        }
        case Step::Pull:
            if (!Ready(Step::Pull) || !PullMeter(*controller, power, &pullFrom_))
                break;
            step_ = Step::Release;
            break;
        case Step::Release:
            ReleaseMeter(*controller, pullFrom_);
            step_ = Step::Done;
            break;
        case Step::Done:
            break;
    }
}

}  // namespace Korvell::Games::Pool
