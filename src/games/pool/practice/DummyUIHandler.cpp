/*
 * Builds a panel of test buttons and turns some of their presses into calls to the host platform.
 * CreateUnder makes the widgets, stores them on the component and binds each button to a member
 * function. StartGame then takes the launch identifiers and leaves the practice button as the one
 * on show, so it has to run after CreateUnder to find the widgets it hides. A practice press goes
 * through completion_, while leave and result presses start SendAfter, which waits and then calls
 * NativePlatformCommunicator.
 */
#include "games/pool/practice/DummyUIHandler.h"

#include <utility>

#include "common/debugger/Debug.h"
#include "common/host/EndGameResultForParentApp.h"
#include "common/host/EndPracticeData.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/host/PracticeCompletion.h"
#include "common/launch/DataFromPlatform.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/PopupWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Korvell::Games::Pool::DummyScripts {
namespace {

using Common::Debugger::Debug;
using W = Common::UI::PopupWidgets;

DummyUIHandler* gInstance = nullptr;

// Both players of the simulated result get the same score, so rank and status alone tell the
// winner ("1", "W") from the loser ("2", "L").
Common::EndGameUser User(const char* rank, const char* status) {
    Common::EndGameUser user;
    user.score = "10";
    user.rank = rank;
    user.status = status;
    return user;  // pic_url stays empty
}

}  // namespace

DummyUIHandler* DummyUIHandler::Instance() {
    return gInstance;
}

void DummyUIHandler::Awake() {
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gInstance->gameObject());
    }
    // Set after the older panel's destruction is requested, so the newest panel ends up as the
    // instance whether that panel's OnDestroy runs at once or later.
    gInstance = this;
}

void DummyUIHandler::OnDestroy() {
    // A replaced panel may be destroyed after its successor has registered; the test keeps it from
    // clearing the successor's pointer.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

DummyUIHandler* DummyUIHandler::CreateUnder(Engine::GameObject* parent) {
    Engine::GameObject* root = W::Node(parent, "DummyUIHandler", {0.5f, 0.5f}, {0.0f, 0.0f});
    root->AddComponent<Engine::Canvas>()->sortingOrder = 470;
    auto* panel = root->AddComponent<DummyUIHandler>();
    // The six buttons share a column at 0.1 and one size; the y values step down by 0.1 from 0.9
    // to 0.4.
    auto button = [&](const char* name, const char* label, float y) {
        return W::ButtonWithLabel(root, name, "ui_button_green", label, {0.1f, y}, {300.0f, 80.0f});
    };
    panel->LeaveButton = button("LeaveButton", "Leave", 0.9f);
    panel->PracticeCompletedButton = button("PracticeCompletedButton", "Practice Completed", 0.8f);
    panel->ResultButton = button("ResultButton", "Result", 0.7f);
    panel->MoveCueButton = button("MoveCueButton", "Move Cue", 0.6f);
    panel->StrikeButton = button("StrikeButton", "Strike", 0.5f);
    panel->SubmitTurnButton = button("SubmitTurnButton", "Submit Turn", 0.4f);
    panel->logsText = W::Label(root, "LogsText", "", {0.75f, 0.5f}, {800.0f, 900.0f}, 22);
    panel->playerTimer = W::Panel(root, "PlayerTimer", "ui_box", {0.1f, 0.25f}, {120.0f, 120.0f});
    panel->opponentTimer = W::Panel(root, "OpponentTimer", "ui_box", {0.25f, 0.25f}, {120.0f, 120.0f});
    for (Engine::Image* timer : {panel->playerTimer, panel->opponentTimer}) {
        timer->type = Engine::ImageType::Filled;
    }
    // The click listeners hold a weak reference, so a press that arrives after the panel is gone
    // finds null and does nothing.
    auto ref = Engine::WeakRef<DummyUIHandler>(panel);
    auto bind = [ref](Engine::Button* b, void (DummyUIHandler::*press)()) {
        b->onClick.AddListener([ref, press] {
            if (auto* self = ref.get()) {
                (self->*press)();
            }
        });
    };
    bind(panel->LeaveButton, &DummyUIHandler::OnLeaveTableButton);
    bind(panel->PracticeCompletedButton, &DummyUIHandler::OnClosePracticeButton);
    bind(panel->ResultButton, &DummyUIHandler::OnSimulateResultButton);
    bind(panel->MoveCueButton, &DummyUIHandler::OnMoveCueButton);
    bind(panel->StrikeButton, &DummyUIHandler::OnStrikeButton);
    bind(panel->SubmitTurnButton, &DummyUIHandler::OnSubmitTurnButton);
    return panel;
}

void DummyUIHandler::DummyLog(const std::string& log) {
    Debug::Log(log);
    if (logsText != nullptr) {
        // The newline goes in front of each entry, so a log text that starts empty shows a blank
        // first line.
        logsText->text += "\n" + log;
    }
}

void DummyUIHandler::StartGame(const Common::DataFromPlatform& _data) {
    PoolID = _data.poolID;
    gameType = _data.game_type;
    gameVariant = _data.game_variant;
    gameName = _data.game_name;
    // PracticeCompletedButton is left out of this list on purpose, as it is switched on just
    // below. The null tests let StartGame run on a panel whose widgets were never assigned.
    for (Engine::Button* b : {LeaveButton, ResultButton, MoveCueButton, StrikeButton, SubmitTurnButton}) {
        if (b != nullptr) {
            b->gameObject().SetActive(false);
        }
    }
    if (PracticeCompletedButton != nullptr) {
        PracticeCompletedButton->gameObject().SetActive(true);
    }
    for (Engine::Image* timer : {playerTimer, opponentTimer}) {
        if (timer != nullptr) {
            timer->SetFillAmount(0.0f);
        }
    }
}

void DummyUIHandler::OnMoveCueButton() {
    DummyLog("OnMoveCueButton");
}

void DummyUIHandler::OnStrikeButton() {
    DummyLog("OnStrikeButton");
}

void DummyUIHandler::OnSubmitTurnButton() {
    DummyLog("OnSubmitTurnButton");
}

void DummyUIHandler::OnClosePracticeButton() {
    DummyLog("OnClosePracticeButton");
    // A fixed completion record but for the launch's pool id, written by the JSON writer
    // (so any text in the id stays inside its string); a practice completes once.
    Common::EndPracticeData record;
    record.data.poolId = PoolID;
    record.data.game_name = "pool";
    // completion_ is a member so that its once-only state outlasts a single press; a repeated
    // press still adds its log line.
    completion_.CompleteWith(*this, record.GetData(), PracticeCompletedDelaySeconds, false);
}

void DummyUIHandler::OnLeaveTableButton() {
    DummyLog("OnLeaveTableButton");
    if (auto* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->ShowMessage(Common::PracticeCompletion::LeavingText, false);
    }
    // The record is empty because close is true and SendAfter then never reads it. The overlay
    // message goes up before the wait starts, so it is requested a full second ahead of the return
    // to the platform.
    StartRoutine(SendAfter({}, LeaveDelaySeconds, true));
}

void DummyUIHandler::OnSimulateResultButton() {
    DummyLog("OnSimulateResultButton");
    Common::EndGameResultForParentApp result;
    result.data.win_reason = "FULL_SCORE";
    result.data.game_name = "pool";
    result.data.users = {User("1", "W"), User("2", "L")};
    // Serialized once, so the logged text and the text sent three seconds later are the same.
    const std::string record = result.GetData();
    DummyLog(record);
    StartRoutine(SendAfter(record, ResultDelaySeconds, false));
}

// The record is taken by value because the routine outlives its caller: OnSimulateResultButton's
// local string is gone by the time the wait ends, and a reference would dangle.
Engine::Routine DummyUIHandler::SendAfter(std::string record, float seconds, bool close) {
    co_await Engine::WaitForSeconds{seconds};
    if (close) {
        Common::NativePlatformCommunicator::GoBackToPlatform();
    } else {
        Common::NativePlatformCommunicator::GoBackToPlatformWithData(record);
    }
}

}  // namespace Korvell::Games::Pool::DummyScripts
