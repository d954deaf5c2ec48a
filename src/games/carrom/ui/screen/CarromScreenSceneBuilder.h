#pragma once

namespace Korvell::Engine {
class Camera;
class GameObject;
}  // namespace Korvell::Engine

namespace Korvell::Games::Carrom {

class GamePlayUIManager;

// The Carrom table screen as scene content, laid out in device pixels for a 1080 × 1920
// portrait screen around the board (which the camera keeps in the middle third): the
// opponent's panel, the top bar (network bars, room code, prize, settings) and the info
// line above the board; the local panel with the emoji button below the slider; the
// banners, the win animation and lose text, and the freestyle rule panel over the board;
// then the popups (settings, quit, prize info, emoji, the generic box's template, the
// round status dialog and the round-start popup) and the sound player. Placeholder
// sprite names throughout. The root is built inactive and activated last, so the
// manager wakes with every reference set. Main thread.
class CarromScreenSceneBuilder {
  public:
    // The screen on its own canvas; the camera manager goes on `camera` (the main camera
    // when null).
    static GamePlayUIManager* Build(Engine::Camera* camera);
    // The screen's content under `canvas` (a stretched canvas object).
    static GamePlayUIManager* BuildUnder(Engine::GameObject* canvas, Engine::Camera* camera);
};

}  // namespace Korvell::Games::Carrom
