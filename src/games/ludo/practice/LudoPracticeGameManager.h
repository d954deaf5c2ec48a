#pragma once

#include <cstdint>
#include <vector>

#include "common/host/PracticeCompletion.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "games/ludo/launcher/ILudoGameEntry.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"

namespace Korvell::Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

class BoardManager;
class GamePlayUIManager;
class LudoGameManager;

// The scripted practice tutorial: no server, no random number and no opponent logic.
// It feeds the game manager, the table screen and the board with canned session
// records in the server's own form (LudoPracticeScript) and shows the tutorial
// overlays between the steps; the practice ends with the practice-completion record to
// the host. Taps and presses that do not fit the current step do nothing, and nothing
// times out. A scene singleton (Instance); main thread.
class LudoPracticeGameManager : public Engine::Component, public ILudoPracticeEntry {
  public:
    static constexpr float FinalHintSeconds = 1.5f;   // the capture hint before the last step
    static constexpr float LeaveDelaySeconds = Common::PracticeCompletion::LeaveDelaySeconds;

    static LudoPracticeGameManager* Instance();

    // Scene references.
    GamePlayUIManager* gamePlayUIManager = nullptr;
    BoardManager* boardManager = nullptr;
    LudoGameManager* ludoGameManager = nullptr;
    // The tutorial content: overlays of steps 0..6 and the hints of steps 0..5 (built by
    // LudoPracticeSceneBuilder at the first practice launch when the scene has none).
    std::vector<Engine::GameObject*> FTUEs;
    std::vector<Engine::GameObject*> FTUEUIs;
    Engine::Button* startButton = nullptr;        // StartFtues
    Engine::Button* enablePawnsButton = nullptr;  // EnablePawns (switches)
    Engine::Button* goBackButton = nullptr;       // GoBackToPlatform
    // The selection pulses put on the cell to tap: the start cell, then the pair's cell.
    Engine::RectTransform* startCellMarker = nullptr;
    Engine::RectTransform* pairCellMarker = nullptr;

    const Table& table() const { return PracticeTable; }
    int32_t turnId() const { return TurnID; }
    bool pawnsShown() const { return pawnsShown_; }
    const TurnChangeBroadcastData& initialTurnChange() const { return InitialTurnChange; }

    // ILudoPracticeEntry: the launcher's entry for a practice launch.
    void Initialize(const Table& table) override;

    // The game manager's roll on a practice table.
    void RollDice();
    // The board's calls on a practice table.
    void DicerollCompleted();
    void PawnSelectionPopup();
    std::vector<int> GetMovablePawns() const;
    void PawnSelected();
    void MovePawnCompleted();

    // Bound to the tutorial's buttons.
    void StartFtues();
    void EnablePawns(bool enable);
    void GoBackToPlatform();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetStep(int step, bool shown);
    void SetOverlay(int step, bool shown);
    void SetHint(int step, bool shown);
    void ApplyTurnChange(const TurnChangeBroadcastData& data);
    void HookBoard();
    void PlaceMarker(Engine::RectTransform* marker, int cell) const;
    Engine::Routine FinishAfterHint();

    Table PracticeTable;
    TurnChangeBroadcastData InitialTurnChange;
    int32_t TurnID = 0;
    bool initialized_ = false;
    bool rolled_ = false;    // this step's roll has been shown
    bool choosing_ = false;  // the board offers this step's pawns
    Common::PracticeCompletion completion_;  // the completion record goes once
    bool pawnsShown_ = true;
};

}  // namespace Korvell::Games::Ludo
