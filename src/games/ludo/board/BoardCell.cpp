/*
 * Runs a cell's tap handler and tests whether a world point hits the cell. A standard exception
 * from the handler is logged with the cell's name and goes no further.
 */
#include "games/ludo/board/BoardCell.h"

#include <cmath>
#include <exception>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"

namespace Korvell::Games::Ludo {

using Common::Debugger::Debug;

std::function<bool()> BoardCell::isPopupOpen;

// Does not look at inputEnabled_; that check belongs to HitAreaContains().
void BoardCell::TriggerCellClick() {
    if (isPopupOpen && isPopupOpen()) {
        return;
    }
    Debug::Log(gameObject().name());
    if (!OnCellClicked) {
        return;
    }
    try {
        OnCellClicked();
    } catch (const std::exception& e) {
        Debug::LogError("BoardCell " + gameObject().name() + ": tap handler failed: " + e.what());
    }
}

bool BoardCell::HitAreaContains(const Engine::Vector3& worldPoint) const {
    if (!inputEnabled_ || !gameObject().activeInHierarchy()) {
        return false;
    }
    const Engine::Vector3 c = transform().position();
    // Edges count as inside and z is ignored.
    return std::fabs(worldPoint.x - c.x) <= hitAreaHalfSize.x &&
           std::fabs(worldPoint.y - c.y) <= hitAreaHalfSize.y;
}

}  // namespace Korvell::Games::Ludo
