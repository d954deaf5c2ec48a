/*
 * Keeps the pawns of a Ludo table in line with the game's broadcasts and turns cell taps into move
 * requests. SetupBoard wires input, loads the board positions and creates the pawns;
 * ArrangeSeatsOnBoard then orients the board and gives the seated colours their starting records.
 * A turn change replaces the records, lays the pawns out again and closes input. A dice roll for
 * the local player opens input for the movable pawns, and a tap on their cell leads to
 * SendMovePawnRequest. The move broadcast then starts the walk, whose callbacks settle the pawns
 * and report back to the host.
 */
#include "games/ludo/board/BoardManager.h"

#include <algorithm>
#include <exception>
#include <set>
#include <type_traits>

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/json/JsonRecord.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardInputManager.h"
#include "games/ludo/board/BoardOrientor.h"
#include "games/ludo/board/Pawn.h"
#include "games/ludo/board/PawnAnimatorTemplate2.h"
#include "games/ludo/themes/LudoThemeCatalogue.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::StringExtensions;
using Common::Debugger::Debug;
using Engine::GameObject;
using Engine::Vector3;
using BIP = BoardIndexProvider;

// This order decides who gets which slot when ArrangePawnsInCell fills a shared cell: blue first,
// yellow last.
constexpr PawnType kColourOrder[] = {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow};

// Runs a host callback and logs a std::exception it throws, so the calling handler carries on with
// its remaining steps. An empty std::function is skipped by the bool test; a lambda with captures
// has no such conversion and goes straight to the call. The `what` text only names the callback in
// the log.
template <typename Fn>
void Call(const Fn& fn, const char* what) {
    if constexpr (std::is_constructible_v<bool, const Fn&>) {
        if (!static_cast<bool>(fn)) {
            return;
        }
    }
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("BoardManager: ") + what + " failed: " + e.what());
    }
}

// The cell a pawn is counted and tapped under: its yard cell while in the yard.
int CellKey(const Pawn& pawn) {
    const PawnInfo& info = pawn.GetPawnInfo();
    // Yard pawns share one currentIndex, so colour and id are needed to tell their cells apart.
    return BIP::InputCellIndex(info.currentIndex, pawn.Colour(), info.id);
}

// Spreads the pawns standing together over their cell once the frame has ended. A pawn
// of the group that set off on a walk in the meantime has left the cell: it is neither
// laid out nor stopped (stopping it would lose its move's completion).
Engine::Routine LayOutAfterEndOfFrame(std::vector<Pawn*> group) {
    // The group is a by-value parameter, so the coroutine keeps its own list across this wait,
    // after the caller's vector is gone. The pawns are only pointed to and must still exist when
    // it resumes.
    co_await Engine::WaitForEndOfFrame{};
    std::erase_if(group, [](Pawn* p) { return p->IsWalking(); });
    // Counted after the walkers are removed, so the rest close up: of three pawns with one
    // walking, the other two take slots 0 and 1 of 2.
    const int n = static_cast<int>(group.size());
    for (int i = 0; i < n; ++i) {
        group[static_cast<std::size_t>(i)]->SetScaleAndPostionInCell(i, n);
    }
}

}  // namespace

// Publishes the current world positions of the path and goal cells. A missing path cell is filled
// with zero so that later indices keep their meaning, while a missing goal object is dropped and
// the later ones move up. SetupBoard calls this again, so it must stay repeatable.
void BoardManager::Awake() {
    std::vector<Vector3> positions;
    for (BoardCell* cell : boardCells) {
        positions.push_back(cell ? cell->transform().position() : Vector3::zero());
    }
    BIP::SetCellPositions(positions);
    for (PawnType colour : kColourOrder) {
        std::vector<Vector3> goal;
        for (GameObject* g : goalCells[ColourIndex(colour)]) {
            if (g) {
                goal.push_back(g->transform().position());
            }
        }
        BIP::SetGoalPositions(goal, colour);
    }
}

PawnType BoardManager::SelfColour() const {
    return table.gamePlayer.pawnType();
}

bool BoardManager::IsClassic() const {
    return StringExtensions::IsEqualsIgnoreCase(table.gameDefinition.gameType, "classic_regular");
}

// Resolves a colour and id taken from a broadcast. An unplayable colour or invalid id is logged
// and gives nullptr; a valid id whose pawn has not been created gives nullptr without a log entry.
// Callers have to check the result.
Pawn* BoardManager::FindPawn(PawnType pawnType, int pawnId) const {
    if (!IsPlayable(pawnType) || !BIP::IsValidPawnId(pawnId)) {
        Debug::LogError("BoardManager: no pawn " + std::to_string(pawnId) + " of colour " +
                        std::string(PawnTypeName(pawnType)) + ", record skipped");
        return nullptr;
    }
    const auto& pawns = pawnsByColour[ColourIndex(pawnType)];
    return static_cast<std::size_t>(pawnId) < pawns.size() ? pawns[static_cast<std::size_t>(pawnId)]
                                                           : nullptr;
}

bool BoardManager::IsColourDisabled(PawnType pawnType) const {
    // The colour test comes first because an unplayable colour must not be used as an array index;
    // it counts as not disabled.
    return IsPlayable(pawnType) && disabled[ColourIndex(pawnType)];
}

void BoardManager::SetupBoard(const Table& t) {
    table = t;
    if (boardInputManager) {
        // The handler captures this manager, so the cells must not deliver clicks after it is
        // destroyed.
        boardInputManager->SetupBoardInput(boardCells, [this](int index) {
            Debug::Log("Clicked on cell index: " + std::to_string(index));
            SelectPawnAtIndex(index);
        });
    }
    if (PlayersBaseCellsParent) {
        PlayersBaseCellsParent->SetActive(table.gameDefinition.gameType == "classic_regular");
    }
    Awake();  // path and goal positions again (the scene may have moved since)
    BIP::SetGameType(table.gameDefinition.gameType);
    // Creates pawns on the first call only; a later setup reuses them. They are hidden straight
    // after and shown again when InitPawns gives them a seat.
    CreatePawns();
    ShowPawns(false);
}

// Fills both pawn collections once, with a non-empty pawnList as the sign that it is done.
// pawnsByColour is indexed by colour and then pawn id, which FindPawn relies on, so the ids must
// be added in ascending order.
void BoardManager::CreatePawns() {
    if (!pawnList.empty()) {
        return;
    }
    // A factory assigned beforehand is kept; this default builds a bare pawn object under the
    // board. Whatever the factory returns is used at once, so it has to deliver a pawn for each
    // colour and id.
    if (!pawnTemplate_Classic) {
        pawnTemplate_Classic = [this](PawnType colour, int id) {
            GameObject* o =
                GameObject::Create(std::string(PawnTypeName(colour)) + "Pawn" + std::to_string(id));
            o->SetParent(&gameObject(), true);
            o->AddComponent<PawnAnimatorTemplate2>();
            auto* pawn = o->AddComponent<Pawn>();
            pawn->pawnSprites = pawnSprites;
            return pawn;
        };
    }
    for (PawnType colour : kColourOrder) {
        auto& pawns = pawnsByColour[ColourIndex(colour)];
        for (int id = 0; id < 4; ++id) {
            Pawn* pawn = pawnTemplate_Classic(colour, id);
            PawnInfo info;
            info.id = id;
            info.color = std::string(PawnTypeName(colour));
            pawn->SetPawnInfo(info);
            pawn->SetPawnSprite(colour);
            // Takes the theme's sprite set now and on every later theme change.
            Themes::LudoThemeCatalogue::ThemePawn(pawn->gameObject());
            pawns.push_back(pawn);
        }
    }
    // The flat list runs blue, green, red, yellow, unlike kColourOrder. Groups collected from it
    // after a move take their slots in this order.
    for (PawnType colour : {PawnType::blue, PawnType::green, PawnType::red, PawnType::yellow}) {
        for (Pawn* p : pawnsByColour[ColourIndex(colour)]) {
            pawnList.push_back(p);
        }
    }
}

// Turns the yard group for the local colour and shifts the four yards round so that the local one
// takes the first place. The latch is set only after the guards pass, so a call without a parent
// object or playable colour leaves a later call free to do the work.
void BoardManager::RotateBaseCells(PawnType local) {
    if (executedMethod_RotateBaseCells || !PlayersBaseCellsParent || !IsPlayable(local)) {
        return;
    }
    executedMethod_RotateBaseCells = true;
    PlayersBaseCellsParent->transform().SetRotation(
        Engine::Quaternion::Euler(0, 0, BoardOrientor::YardGroupAngle(local)));
    // The places are read after the parent has turned and before a yard is moved. Reading them
    // inside the next loop would pick up yards that had already been shifted.
    std::array<Vector3, 4> recorded{};
    for (std::size_t g = 0; g < 4; ++g) {
        recorded[g] =
            BaseCellsTransforms[g] ? BaseCellsTransforms[g]->transform().position() : Vector3::zero();
    }
    const std::size_t c = ColourIndex(local);
    for (std::size_t j = 0; j < 4; ++j) {
        // With a local colour index of 2, yards 2, 3, 0 and 1 take recorded places 0, 1, 2 and 3.
        GameObject* group = BaseCellsTransforms[(c + j) % 4];
        if (group) {
            group->transform().SetPosition(recorded[j]);
        }
    }
    // Yard positions are published only now, after the shift, or yard pawns would be placed by the
    // old layout. A missing cell becomes zero to keep the later pawn ids in line.
    for (PawnType colour : kColourOrder) {
        std::vector<Vector3> places;
        for (BoardCell* cell : playerBaseCells[ColourIndex(colour)]) {
            places.push_back(cell ? cell->transform().position() : Vector3::zero());
        }
        BIP::SetBasePositions(places, colour);
    }
}

void BoardManager::ArrangeSeatsOnBoard(const Table& t) {
    table = t;
    // Hides all pawns first. InitPawns shows those of seated colours again, so a colour without a
    // seat stays hidden.
    ShowPawns(false);
    const PawnType local = SelfColour();
    // Set before the pawns are refreshed further down, and the board and yards are turned before
    // that too, so that pawn placement starts from the final orientation.
    Pawn::selfPawnType = local;
    if (boardOrientor) {
        boardOrientor->RotateToPlayerSide(local);
    }
    RotateBaseCells(local);
    for (const Seat& seat : table.seats) {
        if (seat.playerName == table.gamePlayer.playerName && boardOrientor) {
            boardOrientor->SetPlayerSideSpriteActive(seat.playerIndex);
        }
        const PawnType colour = seat.pawnType();
        if (!IsPlayable(colour)) {
            Debug::LogError("BoardManager: seat of " + seat.playerName + " has no colour (" +
                            seat.assignedPawnType + "), skipped");
            continue;
        }
        InitPawns(pawnsByColour[ColourIndex(colour)], colour, table.noOfPawnsToBeKeptInBase);
        ShowYardSprites(colour, true);
    }
    // Runs after the seat loop because slots in a shared cell depend on the pawns of all colours.
    ArrangePawnsInCell();
    if (winSprite) {
        winSprite->transform().SetRotation(
            Engine::Quaternion::Euler(0, 0, BoardOrientor::WinBannerAngle(local)));
    }
}

// Unlike ArrangeSeatsOnBoard, which marks only the local player's seat, this marks each seat of
// the given table. It does not store that table.
void BoardManager::SetPlayerSideSprites(const Table& t) {
    if (!boardOrientor) {
        return;
    }
    for (const Seat& seat : t.seats) {
        boardOrientor->SetPlayerSideSpriteActive(seat.playerIndex);
    }
}

// Resets a colour to its starting records. Ids below noOfPawnsInBase begin in the yard and the
// rest on the colour's start cell: with 3, pawns 0 to 2 wait in the yard and pawn 3 starts on the
// path. Zero puts all on the start cell, and a number at or above the pawn count puts all in the
// yard.
void BoardManager::InitPawns(std::vector<Pawn*>& pawns, PawnType pawnType, int noOfPawnsInBase) {
    for (std::size_t id = 0; id < pawns.size(); ++id) {
        PawnInfo info;
        info.id = static_cast<int>(id);
        info.color = std::string(PawnTypeName(pawnType));
        info.currentIndex = static_cast<int>(id) < noOfPawnsInBase
                                ? BIP::PawnBaseIndex
                                : BIP::GetStartIndex(pawnType, info.id, false);
        // A resting pawn needs its target equal to its cell, because
        // ArrangePawnsAfterCompletingPawnMovement finds the pawns on a cell by targetIndex.
        info.targetIndex = info.currentIndex;
        pawns[id]->SetPawnInfo(info);
        pawns[id]->RefreshPawn();
        pawns[id]->ShowSprite(true);
    }
}

void BoardManager::ShowYardSprites(PawnType pawnType, bool show) {
    if (!IsPlayable(pawnType)) {
        return;
    }
    for (BoardCell* cell : playerBaseCells[ColourIndex(pawnType)]) {
        if (cell) {
            cell->EnableSpriteRenderer(show);
        }
    }
}

// Closes input on both sides, the cells and the pawns. The movable records from the last roll are
// left in place; SelectPawnAtIndex compares them with the pawns' present records.
void BoardManager::SwitchInputOff() {
    if (boardInputManager) {
        boardInputManager->DeactivateForInput();
    }
    for (Pawn* p : pawnList) {
        p->DeActivateForInput();
    }
}

void BoardManager::OnTurnChange(const TurnChangeBroadcastData& turnData) {
    Call(host.hideScorePopUp, "hideScorePopUp");
    Debug::LogWarning("turn changed to " + Common::Json::Write(turnData));
    if (table.gamePlayer.playerName == turnData.activePlayer) {
        Call(host.strongHaptic, "strongHaptic");
    }
    // Records come before layout, since ArrangePawnsInCell reads cells, scores and disabled
    // colours from them. Input is closed last and for the active player too; it opens again with
    // that player's dice roll.
    UpdatePawnInfos(turnData.players);
    ArrangePawnsInCell();
    SwitchInputOff();
}

// Takes a colour out of play. It uses the colour as an array index unchecked, so callers must have
// tested IsPlayable. Once the flag is set, UpdatePawnInfos applies no more records to this colour
// and the score maps leave it out.
void BoardManager::DisableColour(PawnType pawnType) {
    for (Pawn* pawn : pawnsByColour[ColourIndex(pawnType)]) {
        pawn->DisablePawn();
        pawn->gameObject().SetActive(false);
    }
    disabled[ColourIndex(pawnType)] = true;
}

// Applies a player list to the pawns. A player who has left loses the pawns, and in the classic
// game so does the one ranked first; in other games rank does not matter here. A player without a
// usable colour is logged and passed over.
void BoardManager::UpdatePawnInfos(const std::vector<Player>& players) {
    const bool classic = IsClassic();
    for (const Player& player : players) {
        bool keep = !player.isLeftTable;
        if (classic) {
            keep = keep && player.rank != 1;
        }
        const PawnType colour = player.pawnType();
        if (!IsPlayable(colour)) {
            Debug::LogError("BoardManager: player " + player.playerName + " has no colour (" +
                            player.assignedPawnType + "), skipped");
            continue;
        }
        if (!disabled[ColourIndex(colour)]) {
            // An empty pawn list is treated like leaving the table and disables the colour.
            if (keep && !player.pawns.empty()) {
                auto& pawns = pawnsByColour[ColourIndex(colour)];
                // Records are matched by their place in the list, and a differing id or colour is
                // only logged. If the lists differ in length, the surplus on either side is left
                // alone.
                for (std::size_t j = 0; j < pawns.size() && j < player.pawns.size(); ++j) {
                    PawnInfo record = player.pawns[j];
                    if (record.pawnType() != colour || record.id != static_cast<int>(j)) {
                        Debug::LogWarning("BoardManager: pawn record " + std::to_string(j) + " of " +
                                          player.playerName + " names " + record.color + " " +
                                          std::to_string(record.id) + ", applied to pawn " +
                                          std::to_string(j));
                    }
                    pawns[j]->SetPawnInfo(record);
                    pawns[j]->RefreshPawn();
                }
            } else {
                DisableColour(colour);
            }
        }
        // Stands outside the disabled check on purpose of order: a colour already disabled by
        // RemoveLeftPlayerPawns still gets its yard hidden here.
        if (classic && table.gameDefinition.player_count == 4 && (player.isLeftTable || player.rank == 1)) {
            ShowYardSprites(colour, false);
        }
    }
}

void BoardManager::RemoveLeftPlayerPawns(PawnType pawnType) {
    if (!IsPlayable(pawnType) || disabled[ColourIndex(pawnType)]) {
        return;
    }
    DisableColour(pawnType);
}

// Lays out the whole board from the current records, then rebuilds the score and colour maps.
// Counting is a separate first pass because a pawn's place depends on the total in its cell, which
// has to be known before the first one is placed.
void BoardManager::ArrangePawnsInCell() {
    std::map<int, int> occupied;
    for (PawnType colour : kColourOrder) {
        for (Pawn* pawn : pawnsByColour[ColourIndex(colour)]) {
            if (pawn->Colour() == PawnType::none) {
                break;
            }
            ++occupied[CellKey(*pawn)];
        }
    }
    for (const auto& [cell, count] : occupied) {
        Debug::LogWarning("occupiedIndex : " + std::to_string(cell) + " : " + std::to_string(count));
    }
    for (const auto& [cell, count] : occupied) {
        // The slot counter runs on across colours within one cell. Two blue pawns and a red one on
        // the same cell get slots 0, 1 and 2 of 3.
        int k = 0;
        for (PawnType colour : kColourOrder) {
            std::vector<Pawn*> inGoal;
            for (Pawn* pawn : pawnsByColour[ColourIndex(colour)]) {
                const PawnInfo& info = pawn->GetPawnInfo();
                if (info.currentIndex == BIP::PawnBaseIndex) {
                    if (CellKey(*pawn) == cell) {
                        // A yard place holds a single pawn, so it is laid out as the only one
                        // whatever else is in the yard.
                        pawn->SetScaleAndPostionInCell(0, 1);
                    }
                } else if (info.currentIndex == BIP::PawnGoalIndex) {
                    if (cell == BIP::PawnGoalIndex) {
                        pawn->SetScaleInGoalCell();
                        inGoal.push_back(pawn);
                    }
                } else if (info.currentIndex == cell && cell >= 0) {
                    pawn->SetScaleAndPostionInCell(k, count);
                    ++k;
                }
            }
            // Done per colour, because SetPawnsPositionInGoal takes the colour of the first pawn
            // for the whole list.
            if (!inGoal.empty()) {
                SetPawnsPositionInGoal(inGoal);
            }
        }
    }
    // The maps are rebuilt from nothing, because GetScoreIndex adds to existing entries and would
    // otherwise count pawns again on each layout.
    Colors.clear();
    Scores.clear();
    for (PawnType colour : kColourOrder) {
        if (!disabled[ColourIndex(colour)]) {
            GetScoreIndex(pawnsByColour[ColourIndex(colour)]);
        }
    }
}

// Spreads the finished pawns of one colour over that colour's goal objects. The list must hold a
// single colour; an empty list or an unplayable colour changes nothing.
void BoardManager::SetPawnsPositionInGoal(const std::vector<Pawn*>& pawns) {
    if (pawns.empty()) {
        return;
    }
    const PawnType colour = pawns.front()->Colour();
    if (!IsPlayable(colour)) {
        return;
    }
    std::vector<Vector3> places;
    for (GameObject* g : goalCells[ColourIndex(colour)]) {
        if (g) {
            places.push_back(g->transform().position());
        }
    }
    // Without goal objects there is one fallback position, and all the pawns share it.
    if (places.empty()) {
        places.push_back(BIP::GetCellPosition(BIP::PawnGoalIndex, colour, 0));
    }
    // Two pawns sit midway between places instead of on them. With places at x = 0, 2 and 4, the
    // first pawn goes to 1 and the second to 2.
    if (pawns.size() == 2 && places.size() >= 3) {
        pawns[0]->transform().SetPosition((places[0] + places[1]) * 0.5f);
        pawns[1]->transform().SetPosition((places[0] + places[2]) * 0.5f);
        return;
    }
    for (std::size_t i = 0; i < pawns.size(); ++i) {
        // Pawns beyond the last place share it: with three places, a fourth pawn joins the third.
        pawns[i]->transform().SetPosition(places[std::min(i, places.size() - 1)]);
    }
}

// Adds one colour's pawns to the score and colour maps, keyed by cell. Calls for several colours
// build on each other, so an entry found here may stem from an earlier colour. Pawns that have
// reached the goal, have a negative index or have no playable colour are left out.
void BoardManager::GetScoreIndex(const std::vector<Pawn*>& pawns) {
    for (Pawn* pawn : pawns) {
        const PawnInfo& info = pawn->GetPawnInfo();
        const PawnType colour = pawn->Colour();
        if (info.isReachedGoal() || info.currentIndex < 0 || !IsPlayable(colour)) {
            continue;
        }
        const int code = static_cast<int>(colour);
        const int index = info.currentIndex;
        auto score = Scores.find(index);
        // Above index 51 the scores are summed and the plain colour code is stored, without the
        // safe or mixed codes used below.
        if (index > 51) {
            Scores[index] = (score == Scores.end() ? 0 : score->second) + info.score;
            Colors[index] = code;
        } else if (info.isSafe) {
            // A safe cell keeps a score of 0 and stores the colour code plus 5. If codes 1 and 2
            // meet there, the first stores 6; the second expects 7, finds 6, and changes the entry
            // to 9. A second pawn of the same colour changes nothing.
            if (score == Scores.end()) {
                Scores[index] = 0;
                Colors[index] = code + 5;
            } else {
                int& existing = Colors[index];
                if (existing != code + 5 && existing > 4) {
                    existing = 9;
                }
            }
        } else {
            if (score == Scores.end()) {
                Scores[index] = info.score;
                Colors[index] = code;
            } else {
                // Scores on an ordinary cell add up across colours: pawns with 5 and 7 give 12.
                // When a second colour joins, say code 2 after code 1, the stored 1 becomes 4.
                score->second += info.score;
                int& existing = Colors[index];
                if (existing != code) {
                    existing = existing < 4 ? 4 : code;
                }
            }
        }
    }
}

std::vector<std::pair<Vector3, int>> BoardManager::GetScoresAtIndex() const {
    std::vector<std::pair<Vector3, int>> out;
    for (const auto& [index, value] : Scores) {
        const Vector3 world = BIP::GetCellPosition(index, SelfColour(), 0);
        // Without a converter from the host the world position itself is returned, so the caller
        // must know which space it is getting.
        out.emplace_back(host.worldToScreen ? host.worldToScreen(world) : world, value);
    }
    return out;
}

// GetScoreIndex enters a cell in both maps together, so this covers the same cells as
// GetScoresAtIndex.
std::vector<std::pair<Vector3, int>> BoardManager::GetColorsAtIndex() const {
    std::vector<std::pair<Vector3, int>> out;
    for (const auto& [index, value] : Colors) {
        const Vector3 world = BIP::GetCellPosition(index, SelfColour(), 0);
        out.emplace_back(host.worldToScreen ? host.worldToScreen(world) : world, value);
    }
    return out;
}

// Only the local player's own roll changes pawns and input. A roll by someone else is logged and,
// on a practice table, still reported as completed.
void BoardManager::OnDiceRolled(const DiceRolledBroadcastData& data) {
    Debug::LogWarning("dice rolled to " + Common::Json::Write(data));
    if (StringExtensions::IsEqualsIgnoreCase(data.activePlayer, table.gamePlayer.playerName)) {
        const PawnType self = SelfColour();
        if (!data.movablePawns.empty()) {
            movablePawns_.clear();
            std::vector<int> cells;
            for (const PawnInfo& record : data.movablePawns) {
                // The lookup uses the local colour and the record's id; the colour written in the
                // record is not consulted.
                Pawn* pawn = FindPawn(self, record.id);
                if (!pawn) {
                    continue;
                }
                // The pawn and movablePawns_ are given the same record object, which is how
                // SelectPawnAtIndex later recognises a movable pawn.
                auto shared = std::make_shared<PawnInfo>(record);
                movablePawns_.push_back(shared);
                pawn->ShowSprite(true);
                pawn->SetPawnInfo(shared);
                pawn->ActivateForInput();
                // Pawns standing together give the same cell twice, which ActivateForInput
                // tolerates.
                cells.push_back(BIP::InputCellIndex(record.currentIndex, self, record.id));
            }
            if (boardInputManager) {
                boardInputManager->ActivateForInput(cells);
            }
        } else {
            // With nothing to move there is no walk whose end could report back, so the turn is
            // answered at once with pawn id 0.
            SwitchInputOff();
            if (host.sendPawnMovedA) {
                Call([&] { host.sendPawnMovedA(data.activePlayer, data.turnId, 0); }, "sendPawnMovedA");
            }
        }
    }
    if (host.isPracticeTable) {
        Call(host.practiceDicerollCompleted, "DicerollCompleted");
    }
}

// Turns a tapped cell into a move request. It collects the local pawns there that the last roll
// made movable: none means the tap is ignored, one is sent directly, and several lead either to
// the score popup or to the first pawn in id order.
void BoardManager::SelectPawnAtIndex(int cellIndex) {
    const PawnType self = SelfColour();
    if (!IsPlayable(self)) {
        return;
    }
    std::vector<Pawn*> chosen;
    std::vector<int> scores;
    for (Pawn* pawn : pawnsByColour[ColourIndex(self)]) {
        if (CellKey(*pawn) != cellIndex) {
            continue;
        }
        const bool movable = std::any_of(movablePawns_.begin(), movablePawns_.end(), [&](const auto& record) {
            // Shared pointers compare by object, not by content. A pawn given a new record since
            // the roll no longer matches, even if the values are equal.
            return record == pawn->PawnInfoRecord();
        });
        if (movable) {
            chosen.push_back(pawn);
            scores.push_back(pawn->GetPawnInfo().score);
        }
    }
    if (chosen.empty()) {
        return;
    }
    Debug::LogWarning(" Pawns at index " + std::to_string(cellIndex) + " : " + std::to_string(chosen.size()) +
                      " ");
    if (chosen.size() == 1) {
        Debug::LogWarning(" Pawn selected at index " + std::to_string(cellIndex) + " : " +
                          std::to_string(chosen[0]->Id()) + " ");
        SendMovePawnRequest(chosen[0]->Id());
        return;
    }
    const bool startCell = cellIndex == BIP::PawnStartIndex[ColourIndex(self)];
    // The popup is used only outside the classic game, away from the local start cell, and when
    // the host offers one. Otherwise the first chosen pawn is sent.
    if (!IsClassic() && !startCell && host.showScorePopUp) {
        if (host.isPracticeTable) {
            Call(host.practicePawnSelectionPopup, "PawnSelectionPopup");
        }
        const Vector3 world = BIP::GetCellPosition(cellIndex, self, 0);
        const Vector3 screen = host.worldToScreen ? host.worldToScreen(world) : world;
        std::vector<int> ids;
        for (Pawn* p : chosen) {
            ids.push_back(p->Id());
        }
        // The answer may arrive later, so the ids are copied into the callback. The entry is a
        // position in the list, not a pawn id: with ids 1 and 3, entry 1 moves pawn 3. An entry
        // outside the list is logged and nothing is sent.
        host.showScorePopUp(screen, scores, static_cast<int>(chosen.size()), self, [this, ids](int entry) {
            if (entry >= 0 && static_cast<std::size_t>(entry) < ids.size()) {
                SendMovePawnRequest(ids[static_cast<std::size_t>(entry)]);
            } else {
                Debug::LogError("BoardManager: pawn choice " + std::to_string(entry) + " out of range");
            }
        });
        return;
    }
    SendMovePawnRequest(chosen[0]->Id());
}

void BoardManager::SendMovePawnRequest(int pawnId) {
    Debug::Log("Sending move pawn request for pawn id: " + std::to_string(pawnId));
    // On a normal table input closes before the request goes out, so a second tap cannot send
    // another. On a practice table it closes only if the host lists the pawn as movable; without
    // such a list it stays open.
    if (!host.isPracticeTable) {
        SwitchInputOff();
    } else {
        const auto movable = host.practiceMovablePawns ? host.practiceMovablePawns() : std::vector<int>{};
        if (std::find(movable.begin(), movable.end(), pawnId) != movable.end()) {
            SwitchInputOff();
            Call(host.practicePawnSelected, "PawnSelected");
        }
    }
    if (host.sendMovePawn) {
        Call([&] { host.sendMovePawn(pawnId); }, "sendMovePawn");
    }
}

// Settles a pawn whose movement has ended by making its target its current cell, then arranges the
// pawns at that place. The yard, the goal and ordinary cells each follow their own path.
void BoardManager::ArrangePawnsAfterCompletingPawnMovement(Pawn* pawn) {
    const int target = pawn->GetPawnInfo().targetIndex;
    if (target == BIP::PawnBaseIndex || target == BIP::PawnGoalIndex) {
        // Yard places are one per pawn and goal places have their own layout: pawns
        // there are never spread over one cell.
        if (pawn->PawnInfoRecord()) {
            // Must precede the goal search below, which goes by currentIndex and would otherwise
            // miss the pawn that has just arrived.
            pawn->PawnInfoRecord()->currentIndex = target;
        }
        if (target == BIP::PawnBaseIndex) {
            LayOutGroupAfterFrame({pawn});
        } else if (IsPlayable(pawn->Colour())) {
            std::vector<Pawn*> inGoal;
            for (Pawn* p : pawnsByColour[ColourIndex(pawn->Colour())]) {
                if (p->GetPawnInfo().currentIndex == BIP::PawnGoalIndex) {
                    p->SetScaleInGoalCell();
                    inGoal.push_back(p);
                }
            }
            SetPawnsPositionInGoal(inGoal);
        }
        return;
    }
    std::vector<Pawn*> group;
    for (Pawn* p : pawnList) {
        // Groups by target rather than current cell, so pawns still on their way here are
        // collected too. The routine drops those that are walking when the frame ends.
        if (p->Colour() != PawnType::none && p->GetPawnInfo().targetIndex == target) {
            group.push_back(p);
        }
    }
    if (pawn->PawnInfoRecord()) {
        pawn->PawnInfoRecord()->currentIndex = target;
    }
    LayOutGroupAfterFrame(std::move(group));
}

void BoardManager::LayOutGroupAfterFrame(std::vector<Pawn*> group) {
    if (group.empty()) {
        return;
    }
    // The routine gets a copy of the group, so the list is still intact for the immediate layout
    // used when no routine could be started.
    if (!StartRoutine(LayOutAfterEndOfFrame(group))) {
        const int n = static_cast<int>(group.size());
        for (int i = 0; i < n; ++i) {
            group[static_cast<std::size_t>(i)]->SetScaleAndPostionInCell(i, n);
        }
    }
}

// Plays out a broadcast move: new record for the mover, fresh layout for the pawns it leaves, new
// records for captured pawns, then the walk. An unknown mover ends the handling before anything is
// changed, and no completion is sent.
void BoardManager::OnPawnMoved(const PawnMovedBroadcastData& data) {
    Debug::LogWarning("pawn moved to " + Common::Json::Write(data));
    Pawn* moved = FindPawn(data.pawnMoved.pawnType(), data.pawnMoved.id);
    if (!moved) {
        return;
    }
    moved->SetPawnInfo(data.pawnMoved);
    const int from = data.pawnMoved.currentIndex;
    std::vector<Pawn*> leftBehind;
    for (Pawn* p : pawnList) {
        // The mover's new record still carries the old cell as its currentIndex, so it has to be
        // excluded by pointer. If it leaves a cell of three, the other two are laid out as 0 and 1
        // of 2.
        if (p != moved && p->GetPawnInfo().currentIndex == from) {
            leftBehind.push_back(p);
        }
    }
    LayOutGroupAfterFrame(std::move(leftBehind));

    std::vector<Pawn*> killed;
    for (const PawnInfo& record : data.pawnsKilled) {
        Pawn* victim = FindPawn(record.pawnType(), record.id);
        // A victim that cannot be found, or that is the mover itself, is left out and gets neither
        // a new record nor a haptic.
        if (!victim || victim == moved) {
            continue;
        }
        victim->SetPawnInfo(record);
        killed.push_back(victim);
        Call(host.lightHaptic, "lightHaptic");
    }
    // Copied because the callbacks run when the walk is over, and the broadcast passed by
    // reference may be gone by then.
    const std::string activePlayer = data.activePlayer;
    const int turnId = data.turnId;
    const int movedId = moved->Id();
    // The first callback settles the mover. The second settles the captured pawns and only then
    // informs the practice host and sends the completion, so the records are up to date when the
    // host hears of it.
    moved->AnimateMove(
        killed, [this, moved] { ArrangePawnsAfterCompletingPawnMovement(moved); },
        [this, killed, activePlayer, turnId, movedId] {
            for (Pawn* victim : killed) {
                ArrangePawnsAfterCompletingPawnMovement(victim);
            }
            if (host.isPracticeTable) {
                Call(host.practiceMovePawnCompleted, "MovePawnCompleted");
            }
            if (host.sendPawnMovedA) {
                Call([&] { host.sendPawnMovedA(activePlayer, turnId, movedId); }, "sendPawnMovedA");
            }
        });
}

void BoardManager::OnResult(const ResultBroadcastData& resultData) {
    // Final standings touch the pawns only in a four-player classic game, where they can disable a
    // colour and hide its yard. The win animation below does not depend on the game type.
    if (IsClassic() && table.gameDefinition.player_count == 4) {
        UpdatePawnInfos(resultData.players);
    }
    const auto& winners = resultData.winners;
    if (std::find(winners.begin(), winners.end(), table.gamePlayer.playerName) != winners.end() &&
        goalAnimator) {
        goalAnimator->SetTrigger("WinAnimation");
    }
}

void BoardManager::PlayScoreMultiplierAnimation(int scoreMultiplier) {
    if (gaolMultiplierText) {
        // A multiplier of 3 reads "3X"; PlayPawnHomeAnimation writes a bare number into the same
        // text.
        gaolMultiplierText->text = std::to_string(scoreMultiplier) + "X";
    }
    if (goalAnimator) {
        goalAnimator->SetTrigger("PlayConfettie");
    }
    Call(host.strongHaptic, "strongHaptic");
}

void BoardManager::PlayPawnHomeAnimation(int pawnsReachedHome) {
    if (gaolMultiplierText) {
        gaolMultiplierText->text = std::to_string(pawnsReachedHome);
    }
    if (goalAnimator) {
        goalAnimator->SetTrigger("PlayConfettie");
    }
    Call(host.strongHaptic, "strongHaptic");
}

void BoardManager::PlayWinAnim() {
    if (goalAnimator) {
        goalAnimator->SetTrigger("WinAnimation");
    }
}

// Pawns in the goal are shown whatever the argument says. Others follow it only if their cell has
// a score entry, and the rest keep their state. The entries date from the last ArrangePawnsInCell.
void BoardManager::ShowPawnAtIndex(bool show) {
    for (Pawn* p : pawnList) {
        const PawnInfo& info = p->GetPawnInfo();
        if (info.isReachedGoal()) {
            p->ShowSprite(true);
        } else if (Scores.contains(info.currentIndex)) {
            p->ShowSprite(show);
        }
    }
}

void BoardManager::ShowPawns(bool enable) {
    for (Pawn* p : pawnList) {
        p->ShowSprite(enable);
    }
}

void BoardManager::ShowPawnsFTUE(bool enable) {
    // Only blue and green are switched; red and yellow keep their current visibility.
    for (PawnType colour : {PawnType::blue, PawnType::green}) {
        for (Pawn* p : pawnsByColour[ColourIndex(colour)]) {
            p->ShowSprite(enable);
        }
    }
}

const std::vector<Pawn*>& BoardManager::GetSelfPawns() const {
    return GetPawns(SelfColour());
}

const std::vector<Pawn*>& BoardManager::GetPawns(PawnType pawnType) const {
    // The result is a reference, so an unplayable colour needs an empty list that outlives the
    // call.
    static const std::vector<Pawn*> none;
    return IsPlayable(pawnType) ? pawnsByColour[ColourIndex(pawnType)] : none;
}

}  // namespace Korvell::Games::Ludo
