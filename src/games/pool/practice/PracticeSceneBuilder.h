#pragma once

namespace Korvell::Games::Pool {

class PracticeGameManager;

// The practice screen as scene content, built at the first practice launch so a real
// match's scene carries none of it: on a canvas of its own (laid out in device pixels
// for a 1920 × 1080 landscape screen) the info line with its show and hide clips, the
// eight-ball and nine-ball tutorial screens (each left through its Skip button, which
// leads to the "Tutorial" popup), the skip-tutorial button (back to the host) and the
// hint beside the power meter; and, on a canvas above it, the generic popup template
// the practice's popups are copied from. Main thread.
struct PracticeSceneBuilder {
    static void Build(PracticeGameManager& manager);
};

}  // namespace Korvell::Games::Pool
