#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Korvell::Games::Ludo {

// One tappable board cell. Its hit area is a box centred on the cell (half-size in
// world units), enabled only while the cell accepts taps; BoardInputManager routes
// world taps to it. Main thread only.
class BoardCell : public Engine::Component {
  public:
    // Asked before every tap: while a popup is open taps on cells do nothing. Set by the
    // game manager; unset means no popup.
    static std::function<bool()> isPopupOpen;

    void SetupCell(std::function<void()> onCellClicked) { OnCellClicked = std::move(onCellClicked); }
    void SetForInput(bool active) { inputEnabled_ = active; }
    bool IsInputEnabled() const { return inputEnabled_; }
    // Behaves exactly as a released tap on the cell.
    void TriggerCellClick();
    void EnableSpriteRenderer(bool enable) { spriteVisible_ = enable; }
    bool IsSpriteVisible() const { return spriteVisible_; }
    // The world point lies inside the enabled hit area.
    bool HitAreaContains(const Engine::Vector3& worldPoint) const;

    std::function<void()> OnCellClicked;
    Engine::Vector2 hitAreaHalfSize{0.29f, 0.29f};

  private:
    bool inputEnabled_ = false;
    bool spriteVisible_ = true;
};

}  // namespace Korvell::Games::Ludo
