#pragma once

namespace Korvell::Games::Ludo {

class LudoPracticeGameManager;

// Builds the tutorial's scene content for a practice manager that has none: a canvas
// above the table screen with the seven step overlays and the six hints (placeholder
// texts and pictures), the start, pawns and go-back buttons bound to the manager, the
// rules pages (RulesSwipe) on the first overlay, the score pages (TutManager) on the
// last one and the selection pulses (SelectionSpriteAnim) on the pawns to tap. Every
// step starts hidden. Main thread, in a running scene.
class LudoPracticeSceneBuilder {
  public:
    static void Build(LudoPracticeGameManager& manager);
};

}  // namespace Korvell::Games::Ludo
