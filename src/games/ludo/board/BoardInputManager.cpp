/*
 * Turns taps on the board into clicks on single cells. Setup stores the cells and gives each
 * non-null one a handler that knows its index; activation picks the cells that may be tapped and
 * raises a shared flag, and deactivation undoes both. A released pointer is tested against the
 * cells' own hit areas first, then against the nearest eligible cell. Both paths end in
 * TriggerCellClick. Activation works on the stored cells, so setup has to come first.
 */
#include "games/ludo/board/BoardInputManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "games/ludo/board/BoardCell.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;
using Engine::Vector3;

std::string Format(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

const char* Bool(bool v) {
    return v ? "True" : "False";
}

}  // namespace

// Static, so one value serves all instances. It starts true, so direct hits can reach the callback
// before the first activation.
bool BoardInputManager::isInputActive = true;

void BoardInputManager::SetupBoardInput(std::span<BoardCell* const> cells,
                                        std::function<void(int)> onCellClicked) {
    Debug::Log("SetupBoardInput");
    boardCells.assign(cells.begin(), cells.end());
    boardCellsForInput.clear();
    // All handlers share this one function object, which lives as long as a handler holds it. They
    // capture no pointer to the manager.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(onCellClicked));
    for (std::size_t i = 0; i < boardCells.size(); ++i) {
        if (!boardCells[i]) {
            continue;
        }
        // Null cells are skipped but keep their place, so the index still matches the caller's
        // span.
        const int index = static_cast<int>(i);
        boardCells[i]->SetupCell([shared, index] {
            Debug::LogWarning(std::string("OnCellClicked isInputActive : ") + Bool(isInputActive));
            if (isInputActive && *shared) {
                (*shared)(index);
            }
        });
    }
}

void BoardInputManager::ActivateForInput(std::span<const int> eligibleIndices) {
    boardCellsForInput.clear();
    for (std::size_t i = 0; i < boardCells.size(); ++i) {
        if (!boardCells[i]) {
            continue;
        }
        // Searching per cell adds a repeated index once and ignores one outside the board. It also
        // keeps the list in ascending order, on which the tie rule in GetClosestCell rests.
        const bool eligible = std::find(eligibleIndices.begin(), eligibleIndices.end(),
                                        static_cast<int>(i)) != eligibleIndices.end();
        boardCells[i]->SetForInput(eligible);
        if (eligible) {
            boardCellsForInput.push_back(boardCells[i]);
        }
    }
    isInputActive = true;
}

void BoardInputManager::DeactivateForInput() {
    isInputActive = false;
    Debug::LogWarning(std::string("DeactivateForInput isInputActive : ") + Bool(isInputActive));
    boardCellsForInput.clear();
    for (BoardCell* cell : boardCells) {
        if (cell) {
            cell->SetForInput(false);
        }
    }
}

BoardCell* BoardInputManager::GetClosestCell(const Vector3& point) const {
    BoardCell* best = nullptr;
    float bestDistance = 0.0f;
    for (BoardCell* cell : boardCellsForInput) {
        const float d = Vector3::Distance(cell->transform().position(), point);
        // With the default threshold a cell 0.25 away qualifies and one 0.35 away does not. The
        // fixed limit of 100 matters only if the threshold is raised that far.
        if (d >= 100.0f || d > touchDistanceThreshold) {
            continue;
        }
        // Ascending cell order: on equal distance the later (higher index) cell wins.
        if (!best || d <= bestDistance) {
            best = cell;
            bestDistance = d;
        }
    }
    return best;
}

void BoardInputManager::HandleWorldTap(Vector3 point) {
    // Distance includes depth, so a z left in the tap would distort the comparison with the
    // threshold.
    point.z = 0.0f;
    // A tap on a cell's own hit area belongs to that cell (its handler checks the flag).
    BoardCell* direct = nullptr;
    float directDistance = 0.0f;
    for (BoardCell* cell : boardCells) {
        if (cell && cell->HitAreaContains(point)) {
            const float d = Vector3::Distance(cell->transform().position(), point);
            if (!direct || d <= directDistance) {
                direct = cell;
                directDistance = d;
            }
        }
    }
    // A direct hit ends the routing even while input is off, so such a tap does not slide over to
    // a neighbouring cell.
    if (direct) {
        direct->TriggerCellClick();
        return;
    }
    if (!isInputActive) {
        return;
    }
    BoardCell* cell = GetClosestCell(point);
    Debug::Log("BoardInputManager tap at " + Format(point) + " : " +
               (cell ? cell->gameObject().name() : std::string("no cell")));
    if (cell) {
        cell->TriggerCellClick();
    }
}

void BoardInputManager::OnWorldPointerUp(const Engine::PointerEventData& data) {
    HandleWorldTap(data.worldPosition);
}

}  // namespace Korvell::Games::Ludo
