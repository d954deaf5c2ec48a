#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "games/ludo/launcher/ILudoGameEntry.h"
#include "games/ludo/launcher/Table.h"

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class BoardManager;
class GamePlayUIManager;
class LudoGameManager;

// The scripted practice tutorial: no server, no random number and no opponent logic.
// It feeds the game manager, the table screen and the board with canned session
// records in the server's own form and shows the tutorial overlays between the steps;
// the practice ends with the practice-completion record to the host. A scene
// singleton (Instance); main thread.
class LudoPracticeGameManager : public Engine::Component, public ILudoPracticeEntry {
  public:
    static LudoPracticeGameManager* Instance();

    // Scene references.
    GamePlayUIManager* gamePlayUIManager = nullptr;
    BoardManager* boardManager = nullptr;
    LudoGameManager* ludoGameManager = nullptr;

    const Table& table() const { return PracticeTable; }
    int32_t turnId() const { return TurnID; }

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
    Table PracticeTable;
    int32_t TurnID = 0;
};

}  // namespace Korvell::Games::Ludo
