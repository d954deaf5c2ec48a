#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "games/ludo/board/BoardManagerHost.h"
#include "games/ludo/board/PawnType.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/PawnInfo.h"
#include "games/ludo/protocol/PawnMovedBroadcastData.h"
#include "games/ludo/protocol/Player.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"

namespace Korvell::Engine {
class Animator;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

class BoardCell;
class BoardInputManager;
class BoardOrientor;
class Pawn;

// Owns the sixteen pawns and replays on them what the server decided: start positions,
// every turn change's pawn records, the local player's pawn choice after a roll, moves
// with captures (then the acknowledgement), the score badges per cell and the goal
// effects. It never decides a rule. Records naming a colour or pawn outside the board
// are logged and skipped. Main thread only.
class BoardManager : public Engine::Component {
  public:
    // Scene references (set by the scene builder).
    std::vector<BoardCell*> boardCells;                         // 88, index = cell index
    std::array<std::vector<Engine::GameObject*>, 4> goalCells;  // per colour, ≥ 3 places
    Engine::GameObject* PlayersBaseCellsParent = nullptr;       // parent of the yard groups
    std::array<Engine::GameObject*, 4> BaseCellsTransforms{};   // yard groups, colour order
    std::array<std::vector<BoardCell*>, 4> playerBaseCells;     // yard cells per colour
    std::vector<std::string> pawnSprites;
    BoardInputManager* boardInputManager = nullptr;
    Engine::Animator* goalAnimator = nullptr;
    Engine::Text* gaolMultiplierText = nullptr;
    Engine::GameObject* winSprite = nullptr;
    BoardOrientor* boardOrientor = nullptr;
    // Makes one pawn (the pawn template); the default builds a pawn with the hop animator.
    std::function<Pawn*(PawnType, int)> pawnTemplate_Classic;

    BoardManagerHost host;

    void SetupBoard(const Table& table);
    void ArrangeSeatsOnBoard(const Table& table);
    void SetPlayerSideSprites(const Table& table);
    void OnTurnChange(const TurnChangeBroadcastData& turnData);
    void OnDiceRolled(const DiceRolledBroadcastData& data);
    void OnPawnMoved(const PawnMovedBroadcastData& data);
    void OnResult(const ResultBroadcastData& resultData);
    void SetRconData() {}
    void RemoveLeftPlayerPawns(PawnType pawnType);
    void PlayScoreMultiplierAnimation(int scoreMultiplier);
    void PlayPawnHomeAnimation(int pawnsReachedHome);
    void PlayWinAnim();
    // Badge points and colour codes per cell, keyed by the cell's screen point (through
    // host.worldToScreen; a yard or goal key maps to the local colour's first place).
    std::vector<std::pair<Engine::Vector3, int>> GetScoresAtIndex() const;
    std::vector<std::pair<Engine::Vector3, int>> GetColorsAtIndex() const;
    // The same keyed by cell index. Colour codes: 0..3 one colour, 4 several, 5..8 one
    // colour on a safe cell (colour + 5), 9 several on a safe cell.
    const std::map<int, int>& ScoresByCell() const { return Scores; }
    const std::map<int, int>& ColorsByCell() const { return Colors; }
    void ShowPawnAtIndex(bool show);
    void ShowPawns(bool enable);
    void ShowPawnsFTUE(bool enable);
    const std::vector<Pawn*>& GetSelfPawns() const;
    const std::vector<Pawn*>& GetPawns(PawnType pawnType) const;

    // Tap on a board cell (the board input's handler).
    void SelectPawnAtIndex(int cellIndex);

    // The pawn of a colour and number, or nullptr (logged) outside the board.
    Pawn* FindPawn(PawnType pawnType, int pawnId) const;
    const std::vector<Pawn*>& PawnList() const { return pawnList; }
    bool IsColourDisabled(PawnType pawnType) const;
    const std::vector<std::shared_ptr<PawnInfo>>& MovablePawns() const { return movablePawns_; }

  protected:
    void Awake() override;

  private:
    PawnType SelfColour() const;
    bool IsClassic() const;
    void CreatePawns();
    void RotateBaseCells(PawnType local);
    void InitPawns(std::vector<Pawn*>& pawns, PawnType pawnType, int noOfPawnsInBase);
    void UpdatePawnInfos(const std::vector<Player>& players);
    void DisableColour(PawnType pawnType);
    void ArrangePawnsInCell();
    void SetPawnsPositionInGoal(const std::vector<Pawn*>& pawns);
    void GetScoreIndex(const std::vector<Pawn*>& pawns);
    void ArrangePawnsAfterCompletingPawnMovement(Pawn* pawn);
    void LayOutGroupAfterFrame(std::vector<Pawn*> group);
    void SendMovePawnRequest(int pawnId);
    void SwitchInputOff();
    void ShowYardSprites(PawnType pawnType, bool show);

    Table table;
    std::array<std::vector<Pawn*>, 4> pawnsByColour;
    std::vector<Pawn*> pawnList;  // blue, green, red, yellow
    std::map<int, int> Scores;
    std::map<int, int> Colors;
    std::array<bool, 4> disabled{};
    bool executedMethod_RotateBaseCells = false;
    std::vector<std::shared_ptr<PawnInfo>> movablePawns_;
};

}  // namespace Korvell::Games::Ludo
