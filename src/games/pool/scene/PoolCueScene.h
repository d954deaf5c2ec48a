#pragma once

namespace Korvell::Engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace Korvell::Engine

namespace Korvell::Games::Pool {

struct PoolTableObjects;
namespace Gameplay {
class CueBallHandle;
class CueController;
class CuePowerMeter;
class CueStick;
class PrecisionWheel;
class SpinController;
struct CueTable;
}  // namespace Gameplay

// The cue and its controls around the table scene: the stick (picture, aim point, three
// aim lines and both ghost-ball circles, all hidden with it), the power meter left of the
// table, the spin button above it and the spin disc over the table's centre, the fine-aim
// wheel right of the rack channel, and the cue ball's ball-in-hand handle with the bed
// and break-area bounds. Drawn with the engine's render models. Main thread.
struct PoolCueObjects {
    Gameplay::CueController* controller = nullptr;
    Gameplay::CueStick* stick = nullptr;
    Gameplay::CuePowerMeter* powerMeter = nullptr;
    Gameplay::SpinController* spin = nullptr;
    Gameplay::PrecisionWheel* wheel = nullptr;
    Gameplay::CueBallHandle* handle = nullptr;
};

class PoolCueScene {
  public:
    static constexpr float kMeterX = -10.6f;
    static constexpr float kWheelX = 11.3f;
    static constexpr float kSpinButtonZ = 5.0f;
    static constexpr float kControlsY = 3.0f;

    // Builds the cue for `table` and calls the controller's Init(cueTable).
    static PoolCueObjects Build(PoolTableObjects& table, Gameplay::CueTable* cueTable);
};

}  // namespace Korvell::Games::Pool
