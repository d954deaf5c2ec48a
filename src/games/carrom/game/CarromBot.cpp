/*
 * Drives the local seat by injecting pointer events from a small state machine that moves on at
 * most one step per frame. Update first deals with an open popup, then, unless the bot is idle,
 * Play checks that the turn is really its own and runs the current step. Wait plans the shot and
 * grabs the slider, Slide drags it, Settle lets the striker come to rest, Pull draws back, Release
 * lets go, and Done watches whether the strike took. The steps share one finger position, one move
 * counter and one timer, and losing the turn sends them back to Wait.
 */
#include "games/carrom/game/CarromBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/debugger/Debug.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/ui/Text.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/game/CarromBotAim.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/StrikerManager.h"
#include "games/carrom/striker/StrikerMover.h"

namespace Korvell::Games::Carrom {

using Common::Debugger::Debug;
using Engine::Vector2;

namespace {

constexpr int kPointer = 0;
constexpr int kSlideMoves = 8;  // frames a drag of the slider takes
constexpr int kPullMoves = 12;  // frames the pull-back takes

// The open generic popup on top of the stack, if any.
Common::UI::GenericPopup* OpenGenericPopup() {
    const auto& stack = Common::UI::PopupBox::Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (auto* popup = dynamic_cast<Common::UI::GenericPopup*>(*it);
            popup != nullptr && popup->gameObject().activeInHierarchy()) {
            return popup;
        }
    }
    return nullptr;
}

}  // namespace

bool CarromBot::Ready(Step step, float seconds) {
    // One timer serves the steps, so asking about a different step restarts it from zero.
    if (waitingOn_ != step) {
        waitingOn_ = step;
        waited_ = 0.0f;
    }
    waited_ += Engine::Time::deltaTime();
    if (waited_ < seconds) {
        return false;
    }
    // Marks the timer as used up, so the next wait on a step other than Done begins at zero.
    waitingOn_ = Step::Done;
    return true;
}

void CarromBot::Touch(int phase, Vector2 world) {
    const Engine::Camera* camera = Engine::Camera::main();
    // With no main camera the world point is passed on as if it were a screen point.
    const Vector2 screen = camera != nullptr ? camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy() : world;
    if (phase == 0) {
        Engine::Input::InjectPointerDown(kPointer, screen);
    } else if (phase == 1) {
        Engine::Input::InjectPointerMove(kPointer, screen);
    } else {
        Engine::Input::InjectPointerUp(kPointer, screen);
    }
}

bool CarromBot::ConfirmPopup() {
    Common::UI::GenericPopup* popup = OpenGenericPopup();
    if (popup == nullptr) {
        popupWaited_ = 0.0f;
        return false;
    }
    // Time adds up only while a popup is open. A popup that stays open after the press is pressed
    // again after another full delay.
    popupWaited_ += Engine::Time::deltaTime();
    if (popupWaited_ >= delaySeconds) {
        popupWaited_ = 0.0f;
        Debug::Log("CarromBot: presses \"" + (popup->yesButtonTitle ? popup->yesButtonTitle->text : "") + "\" on \"" +
                   (popup->title ? popup->title->text : "") + "\"");
        popup->PressYes();
    }
    // True even while still waiting, which holds back play for as long as a popup is open.
    return true;
}

void CarromBot::Update() {
    GameManager* game = manager != nullptr ? manager : GameManager::Instance();
    // The order matters: popups are confirmed before `idle` is looked at, so an idle bot still
    // answers them.
    if (game == nullptr || ConfirmPopup() || idle) {
        return;
    }
    Play(*game);
}

void CarromBot::PlanShot(GameManager& game) {
    CarromStriker& striker = *game.strikerManager->striker;
    const bool bottom = striker.playerSide == PlayerSide::Bottom;
    CarromBotAim::Board board = CarromBotAim::Classic(bottom ? striker.bottomPlayerStrikerY : striker.topPlayerStrikerY);
    if (const StrikerMover* mover = game.strikerManager->strikerMover) {
        // Takes the shorter side, so the planner's symmetric range fits both limits: -1.9 and 1.7
        // give 1.7.
        board.baselineHalfLength = std::min(-mover->minMoveX, mover->maxMoveX);
    }
    board.minPull = striker.minStrikePower;
    board.maxPull = striker.maxStrikePower;
    board.speedPerPull = striker.forceMultipler;

    // Classic: its own colour, and the queen once none is left; freestyle: every coin.
    const CoinType own = game.table().gamePlayer.assignedCoinType;
    // Two passes are needed: whether the queen is a target depends on `ownLeft`, which is known
    // only after the whole list has been read.
    std::vector<const CarromCoin*> onBoard;
    bool ownLeft = false;
    if (game.boardManager != nullptr) {
        for (const CarromCoin* coin : game.boardManager->coins) {
            if (coin != nullptr && !coin->isPocketed) {
                onBoard.push_back(coin);
                ownLeft = ownLeft || coin->type == own;
            }
        }
    }
    std::vector<CarromBotAim::Piece> pieces;
    for (const CarromCoin* coin : onBoard) {
        const bool target = game.isFreeStyle() || coin->type == own || (!ownLeft && coin->type == CoinType::Red);
        pieces.push_back({coin->transform().position().xy(), target});
    }
    if (const auto shot = CarromBotAim::Plan(pieces, board)) {
        strikerX_ = shot->strikerX;
        aimAt_ = shot->aim;
        // Only the length is kept. Pull works out the direction again from where the striker
        // actually settled.
        pull_ = shot->pull.magnitude();
        Debug::Log("CarromBot: strikes from " + std::to_string(strikerX_) + (shot->potting ? " into a pocket" : " at a coin"));
    } else {
        // Nothing to aim at: straight up the board from the middle.
        strikerX_ = 0.0f;
        aimAt_ = {0.0f, 0.0f};
        pull_ = board.maxPull * 0.5f;
    }
}

void CarromBot::Play(GameManager& game) {
    StrikerManager* strikers = game.strikerManager;
    CarromStriker* striker = strikers != nullptr ? strikers->striker : nullptr;
    StrikerMover* mover = strikers != nullptr ? strikers->strikerMover : nullptr;
    const Table& table = game.table();
    const bool ownTurn = striker != nullptr && mover != nullptr && table.gameStarted && table.IsSelf(table.activePlayer) &&
                         striker->isActiveInput && !striker->isStriked;
    if (!ownTurn) {
        // In these three steps the injected pointer is down; without this release it would stay
        // pressed into the next turn.
        if (step_ == Step::Slide || step_ == Step::Pull || step_ == Step::Release) {
            Touch(2, from_);  // the turn went while a finger was down
        }
        step_ = Step::Wait;
        return;
    }
    // Checked after the own-turn test, so the bot leaves on a later turn of its own, not right
    // after its last strike. Zero makes it leave on its first turn, and `left_` keeps it to one
    // call.
    if (leaveAfterStrikes >= 0 && strikes_ >= leaveAfterStrikes) {
        if (!left_ && Ready(Step::Wait, delaySeconds)) {
            left_ = true;
            Debug::Log("CarromBot: leaves the table");
            game.LeaveTable();
        }
        return;
    }
    const bool bottom = striker->playerSide == PlayerSide::Bottom;
    switch (step_) {
        case Step::Wait:
            if (!Ready(Step::Wait, delaySeconds)) {
                break;
            }
            PlanShot(game);
            from_ = mover->transform().position().xy();
            Touch(0, from_);
            moves_ = 0;
            step_ = Step::Slide;
            break;
        case Step::Slide: {
            // The slider follows the finger's x; on any side but Bottom it runs mirrored.
            const Vector2 to{bottom ? strikerX_ : -strikerX_, from_.y};
            ++moves_;
            // Moves 1 to 7 go an eighth of the way further each, and the 8th lifts the finger on
            // the target itself. `from_` must stay at the start until then, as each point is
            // measured from it.
            const float t = static_cast<float>(moves_) / kSlideMoves;
            Touch(moves_ < kSlideMoves ? 1 : 2, from_ + (to - from_) * t);
            if (moves_ >= kSlideMoves) {
                from_ = to;
                step_ = Step::Settle;
            }
            break;
        }
        case Step::Settle:
            // The delay is not counted while the striker is still animatable, since the first test
            // ends the condition.
            if (striker->isAnimatable || !Ready(Step::Settle, delaySeconds)) {
                break;
            }
            from_ = striker->transform().position().xy();
            Touch(0, from_);
            moves_ = 0;
            step_ = Step::Pull;
            break;
        case Step::Pull: {
            // The strike goes along the pull, away from the finger.
            Vector2 direction = (aimAt_ - from_).normalized();
            // An aim point equal to the striker's position gives no direction, so the shot goes
            // straight across the board from its own side.
            if (direction.magnitude() == 0.0f) {
                direction = {0.0f, bottom ? 1.0f : -1.0f};
            }
            ++moves_;
            const float t = static_cast<float>(moves_) / kPullMoves;
            // With a pull of 1.2, the 6th of 12 moves puts the finger 0.6 behind the striker.
            Touch(1, from_ - direction * (pull_ * t));
            if (moves_ >= kPullMoves) {
                from_ = from_ - direction * pull_;
                step_ = Step::Release;
            }
            break;
        }
        case Step::Release:
            if (!Ready(Step::Release, 0.1f)) {
                break;
            }
            Touch(2, from_);
            // Counted before the result is known. A strike that took ends `ownTurn`, which resets
            // the step; otherwise Done takes the count back.
            ++strikes_;
            step_ = Step::Done;
            break;
        case Step::Done:
            // Still this player's input: the release struck nothing (the striker stood on
            // a coin, or the pull was too short). Try again.
            if (Ready(Step::Done, delaySeconds * 2)) {
                --strikes_;
                step_ = Step::Wait;
            }
            break;
    }
}

}  // namespace Korvell::Games::Carrom
