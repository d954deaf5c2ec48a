/*
 * Runs the tutorial as a small state machine driven by callbacks. Initialize prepares a practice
 * copy of the table, hooks the board and shows step 0; StartFtues opens the first of two scripted
 * rolls. Each roll then passes through RollDice, DicerollCompleted, PawnSelected and
 * MovePawnCompleted, which opens the next stage through ApplyTurnChange. TurnID, rolled_ and
 * choosing_ decide which calls count, so a call that comes at the wrong moment changes nothing.
 * After the second move a timed hint leads to the last step, where GoBackToPlatform ends the
 * practice.
 */
#include "games/ludo/practice/LudoPracticeGameManager.h"

#include "engine/core/Guard.h"

#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/practice/LudoPracticeSceneBuilder.h"
#include "games/ludo/practice/LudoPracticeScript.h"
#include "games/ludo/protocol/Seat.h"
#include "games/ludo/themes/ThemeManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

LudoPracticeGameManager* gInstance = nullptr;

constexpr const char* kSelfColour = "blue";
constexpr const char* kOpponentName = "Opponent";
constexpr const char* kOpponentColour = "green";
constexpr int kSelfSeat = 0;
constexpr int kOpponentSeat = 2;
// The step whose overlay is the pawn-choice explanation, and the capture hint.
constexpr int kChoiceStep = 6;
// Hint 4 belongs to the capture and not to the pawn tap of overlay 4, so the two are shown and
// hidden separately.
constexpr int kCaptureHint = 4;
// The cells the tutorial points at: the blue start cell, then where blue 0 and 1 stand.
constexpr int kStartCell = 1;
constexpr int kPairCell = 7;

// Runs one of the script's steps; a failure is logged and ends that step only.
template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    Engine::Guard::Run(std::string("LudoPracticeGameManager: ") + what, std::forward<Fn>(fn),
                       &Debug::LogError);
}

}  // namespace

LudoPracticeGameManager* LudoPracticeGameManager::Instance() {
    return gInstance;
}

void LudoPracticeGameManager::Awake() {
    // The first manager stays the instance; a later one destroys its own object and leaves the
    // pointer as it is.
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
}

void LudoPracticeGameManager::OnDestroy() {
    // A duplicate turned away by Awake must not clear the pointer to the first manager.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

// ------------------------------------------------------------------ steps shown

void LudoPracticeGameManager::SetOverlay(int step, bool shown) {
    // A step without an entry, or with a null one, is passed over. With seven overlays and six
    // hints, step 6 has an overlay but no hint.
    if (step >= 0 && static_cast<std::size_t>(step) < FTUEs.size() && FTUEs[static_cast<std::size_t>(step)]) {
        FTUEs[static_cast<std::size_t>(step)]->SetActive(shown);
    }
}

void LudoPracticeGameManager::SetHint(int step, bool shown) {
    if (step >= 0 && static_cast<std::size_t>(step) < FTUEUIs.size() &&
        FTUEUIs[static_cast<std::size_t>(step)]) {
        FTUEUIs[static_cast<std::size_t>(step)]->SetActive(shown);
    }
}

void LudoPracticeGameManager::SetStep(int step, bool shown) {
    SetOverlay(step, shown);
    SetHint(step, shown);
}

// ------------------------------------------------------------------ start

void LudoPracticeGameManager::Initialize(const Table& table) {
    Debug::Log("LudoPracticeGameManager: Initialize : " + table.gameDefinition.gameType + " : " +
               table.gamePlayer.playerName);
    // A FinishAfterHint still waiting from an earlier run would otherwise open step 5 in the
    // middle of the new one.
    StopAllRoutines();
    // Everything below changes this copy, so the practice flag, colour and seats do not reach the
    // caller's table.
    PracticeTable = table;
    PracticeTable.isPracticeTable = true;
    PracticeTable.noOfPawnsToBeKeptInBase = 0;
    PracticeTable.gamePlayer.assignedPawnType = kSelfColour;

    Seat self;
    self.playerName = PracticeTable.gamePlayer.playerName;
    self.profilePic = PracticeTable.gamePlayer.profilePicture;
    self.assignedPawnType = kSelfColour;
    self.playerIndex = kSelfSeat;
    Seat opponent;
    opponent.playerName = kOpponentName;
    opponent.assignedPawnType = kOpponentColour;
    opponent.playerIndex = kOpponentSeat;
    PracticeTable.seats = {self, opponent};

    // TurnID is the stage of the tutorial: 0 waits for Start, 1 and 2 are the two scripted rolls,
    // 3 is the end. Resetting it together with the flags and the completion lets a second launch
    // run from the beginning.
    TurnID = 0;
    rolled_ = false;
    choosing_ = false;
    completion_.Reset();
    pawnsShown_ = true;
    initialized_ = true;

    if (ludoGameManager != nullptr) {
        ludoGameManager->InitializePracticeTable(PracticeTable);
    } else {
        Debug::LogError("LudoPracticeGameManager: ludoGameManager cannot be null");
    }
    HookBoard();
    if (auto* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->HideMessage(0.0f);
    }
    if (gamePlayUIManager != nullptr) {
        // A handler that is already set is kept. The one set here holds a weak reference, because
        // the screen may call it after this manager is gone.
        if (!gamePlayUIManager->onRollDice) {
            // The roll button reaches the game manager, which hands a practice roll back here.
            gamePlayUIManager->onRollDice = [ref = Engine::WeakRef<LudoPracticeGameManager>(this)] {
                if (auto* manager = ref.get(); manager != nullptr && manager->ludoGameManager != nullptr) {
                    manager->ludoGameManager->SendRollDice();
                }
            };
        }
        Guarded("SetforPractice", [&] { gamePlayUIManager->SetforPractice(PracticeTable); });
    } else {
        Debug::LogError("LudoPracticeGameManager: gamePlayUIManager cannot be null");
    }
    // The tutorial always shows the default look, but the player's stored theme stays.
    Themes::ThemeManager::ShowThemeForThisTable(std::string(Themes::ThemeManager::DefaultTheme));

    // Has to come before the loops and SetStep below, which would find nothing to show in empty
    // lists. On a later launch the lists are filled, so the content is built once.
    if (FTUEs.empty() && FTUEUIs.empty()) {
        LudoPracticeSceneBuilder::Build(*this);
    }
    // A repeated launch may find overlays and hints of the earlier run still showing, so all are
    // hidden before step 0 appears.
    for (std::size_t i = 0; i < FTUEs.size(); ++i) {
        SetOverlay(static_cast<int>(i), false);
    }
    for (std::size_t i = 0; i < FTUEUIs.size(); ++i) {
        SetHint(static_cast<int>(i), false);
    }
    SetStep(0, true);
}

void LudoPracticeGameManager::HookBoard() {
    if (boardManager == nullptr) {
        Debug::LogError("LudoPracticeGameManager: boardManager cannot be null");
        return;
    }
    // The board keeps these callbacks, so they hold a weak reference: once the manager is gone
    // they do nothing, and the pawn query answers with an empty list.
    auto ref = Engine::WeakRef<LudoPracticeGameManager>(this);
    BoardManagerHost& host = boardManager->host;
    host.isPracticeTable = true;
    host.practicePawnSelectionPopup = [ref] {
        if (auto* self = ref.get())
            self->PawnSelectionPopup();
    };
    host.practiceMovablePawns = [ref] {
        auto* self = ref.get();
        return self != nullptr ? self->GetMovablePawns() : std::vector<int>{};
    };
    host.practicePawnSelected = [ref] {
        if (auto* self = ref.get())
            self->PawnSelected();
    };
    host.practiceDicerollCompleted = [ref] {
        if (auto* self = ref.get())
            self->DicerollCompleted();
    };
    host.practiceMovePawnCompleted = [ref] {
        if (auto* self = ref.get())
            self->MovePawnCompleted();
    };
}

void LudoPracticeGameManager::StartFtues() {
    // A second press of Start finds TurnID at 1 or more and is ignored, so the board is not set up
    // again in mid-game.
    if (!initialized_ || TurnID != 0) {
        Debug::Log("LudoPracticeGameManager: StartFtues: not now (step " + std::to_string(TurnID) + ")");
        return;
    }
    SetStep(0, false);
    SetStep(1, true);
    if (boardManager != nullptr) {
        // Both calls share one guard, so a failure in SetupBoard also skips the seats; the turn
        // change below still runs.
        Guarded("SetupBoard", [&] {
            boardManager->SetupBoard(PracticeTable);
            boardManager->ArrangeSeatsOnBoard(PracticeTable);
        });
    }
    InitialTurnChange = LudoPracticeScript::TurnChange(1, PracticeTable.gamePlayer.playerName);
    // The stage moves before ApplyTurnChange, so whatever is called back from there already sees
    // the new one.
    TurnID = 1;
    ApplyTurnChange(InitialTurnChange);
    if (gamePlayUIManager != nullptr) {
        gamePlayUIManager->EnableScoreButton(true);
    }
}

// Opens a stage. Clearing rolled_ lets RollDice through once more, and clearing choosing_ keeps
// GetMovablePawns empty until the next dice roll completes. The table is updated first because the
// game manager is handed it along with the data.
void LudoPracticeGameManager::ApplyTurnChange(const TurnChangeBroadcastData& data) {
    rolled_ = false;
    choosing_ = false;
    PracticeTable.players = data.players;
    PracticeTable.activePlayer = data.activePlayer;
    PracticeTable.turnId = data.turnId;
    if (ludoGameManager != nullptr) {
        Guarded("TurnChange", [&] { ludoGameManager->TurnChange(PracticeTable, data); });
    }
}

// ------------------------------------------------------------------ roll

void LudoPracticeGameManager::RollDice() {
    // Each stage accepts one roll: rolled_ refuses further presses until the next ApplyTurnChange.
    if ((TurnID != 1 && TurnID != 2) || rolled_) {
        Debug::Log("LudoPracticeGameManager: RollDice: not now (step " + std::to_string(TurnID) + ")");
        return;
    }
    rolled_ = true;
    // The roll prompts are steps 1 and 3, since step 2 is the pawn tap that follows the first
    // roll.
    if (TurnID == 1) {
        SetStep(1, false);
    } else {
        SetStep(3, false);
    }
    const DiceRolledBroadcastData roll =
        LudoPracticeScript::DiceRolled(TurnID, PracticeTable.gamePlayer.playerName);
    // The roll is captured by value and the board weakly, because the screen may call this after
    // RollDice has returned.
    auto onShown = [board = Engine::WeakRef<BoardManager>(boardManager), roll] {
        if (auto* b = board.get()) {
            b->OnDiceRolled(roll);
        }
    };
    if (gamePlayUIManager != nullptr) {
        Guarded("OnDiceRolled", [&] { gamePlayUIManager->OnDiceRolled(PracticeTable, roll, onShown); });
    } else {
        // Without a screen to show the dice the board gets the roll at once, so the tutorial does
        // not stall.
        onShown();
    }
}

void LudoPracticeGameManager::DicerollCompleted() {
    // Setting choosing_ is what makes GetMovablePawns offer pawns and PawnSelected accept a tap.
    if (TurnID == 1) {
        choosing_ = true;
        PlaceMarker(startCellMarker, kStartCell);
        SetStep(2, true);
    } else if (TurnID == 2) {
        choosing_ = true;
        PlaceMarker(pairCellMarker, kPairCell);
        // Only the overlay is shown, not the whole step, because hint 4 announces the capture,
        // which has not happened yet.
        SetOverlay(4, true);
    }
}

void LudoPracticeGameManager::PlaceMarker(Engine::RectTransform* marker, int cell) const {
    if (marker == nullptr || boardManager == nullptr) {
        return;
    }
    // The position is worked out as for blue pawn 0. Without a worldToScreen function the world
    // point is used unchanged.
    const Engine::Vector3 world = BoardIndexProvider::GetCellPosition(cell, PawnType::blue, 0);
    const auto& toScreen = boardManager->host.worldToScreen;
    const Engine::Vector3 screen = toScreen ? toScreen(world) : world;
    // The marker's parent fills the screen: the screen point is its place from the lower left.
    marker->Place({0.0f, 0.0f}, {screen.x, screen.y}, marker->sizeDelta());
}

// ------------------------------------------------------------------ pawn choice

std::vector<int> LudoPracticeGameManager::GetMovablePawns() const {
    if (!choosing_) {
        return {};  // no roll waits for a pawn (or this step's pawn is already on its way)
    }
    if (TurnID == 1) {
        return {0};
    }
    if (TurnID == 2) {
        return {0, 1};
    }
    return {};
}

void LudoPracticeGameManager::PawnSelectionPopup() {
    // Swaps the prompt to tap the pair for the one to choose a pawn; PawnSelected later hides
    // both, whichever is up.
    if (TurnID == 2 && choosing_) {
        SetOverlay(4, false);
        SetOverlay(kChoiceStep, true);
    }
}

void LudoPracticeGameManager::PawnSelected() {
    if (!choosing_ || (TurnID != 1 && TurnID != 2)) {
        return;
    }
    // Cleared before the move starts, so a second tap while the pawn walks cannot send the move
    // again. The move depends on the stage and the player's name alone, so in stage 2 either pawn
    // of the pair leads to the same scripted move.
    choosing_ = false;
    const PawnMovedBroadcastData move =
        LudoPracticeScript::PawnMoved(TurnID, PracticeTable.gamePlayer.playerName);
    if (TurnID == 1) {
        SetStep(2, false);
    } else {
        // Without the choice popup (classic, or one pawn tapped) overlay 4 is still up.
        SetOverlay(4, false);
        SetOverlay(kChoiceStep, false);
    }
    if (boardManager != nullptr) {
        Guarded("OnPawnMoved", [&] { boardManager->OnPawnMoved(move); });
    }
}

// Finishing the first move opens stage 2 with the prompt to roll again. Finishing the second opens
// stage 3, in which RollDice and PawnSelected refuse everything and GetMovablePawns stays empty; a
// further call here then does nothing.
void LudoPracticeGameManager::MovePawnCompleted() {
    if (TurnID == 1) {
        TurnID = 2;
        ApplyTurnChange(LudoPracticeScript::TurnChange(2, PracticeTable.gamePlayer.playerName));
        SetStep(3, true);
    } else if (TurnID == 2) {
        TurnID = 3;
        ApplyTurnChange(LudoPracticeScript::TurnChange(3, PracticeTable.gamePlayer.playerName));
        SetHint(kCaptureHint, true);
        StartRoutine(FinishAfterHint());
    }
}

Engine::Routine LudoPracticeGameManager::FinishAfterHint() {
    // The wait is a routine, so frames go on and the capture hint stays visible for
    // FinalHintSeconds (1.5). Step 5 follows with the Go Back button.
    co_await Engine::WaitForSeconds{FinalHintSeconds};
    SetHint(kCaptureHint, false);
    SetStep(5, true);
}

// ------------------------------------------------------------------ buttons

void LudoPracticeGameManager::EnablePawns(bool enable) {
    // Stored even when there is no board or screen, because the button works out its next state
    // from pawnsShown().
    pawnsShown_ = enable;
    if (boardManager != nullptr) {
        boardManager->ShowPawnsFTUE(enable);
    }
    if (gamePlayUIManager != nullptr) {
        gamePlayUIManager->EnableScoreButton(enable);
    }
}

void LudoPracticeGameManager::GoBackToPlatform() {
    // Before Initialize there is no practice table to report. Initialize also resets completion_,
    // so each launch can send its own record.
    if (!initialized_) {
        return;
    }
    // Ludo's record leaves game_type empty; the completion goes once.
    completion_.Complete(*this, PracticeTable, "", LeaveDelaySeconds);
}

}  // namespace Korvell::Games::Ludo
