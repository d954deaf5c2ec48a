#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Ludo {

class BoardCell;

// Which board cells accept taps, and the routing of a world tap to one cell: a tap
// inside an enabled cell's hit area goes to that cell; a tap elsewhere on the board
// goes to the nearest accepting cell within touchDistanceThreshold. Taps over screen
// controls never arrive here (the UI takes them). Main thread only.
class BoardInputManager : public Engine::Component, public Engine::IWorldPointerHandler {
  public:
    static bool isInputActive;

    // `onCellClicked` receives the cell index (the cell's place in `cells`).
    void SetupBoardInput(std::span<BoardCell* const> cells, std::function<void(int)> onCellClicked);
    void ActivateForInput(std::span<const int> eligibleIndices);
    void DeactivateForInput();
    // The nearest accepting cell no farther than touchDistanceThreshold (ties: the higher
    // cell index), or nullptr.
    BoardCell* GetClosestCell(const Engine::Vector3& point) const;
    // A tap released at this world point (depth 0).
    void HandleWorldTap(Engine::Vector3 point);

    void OnWorldPointerUp(const Engine::PointerEventData& data) override;

    const std::vector<BoardCell*>& BoardCells() const { return boardCells; }
    const std::vector<BoardCell*>& BoardCellsForInput() const { return boardCellsForInput; }

    float touchDistanceThreshold = 0.3f;

  private:
    std::vector<BoardCell*> boardCells;
    std::vector<BoardCell*> boardCellsForInput;
};

}  // namespace Korvell::Games::Ludo
