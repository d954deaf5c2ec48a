#pragma once

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Ludo {

class BoardManager;
class DiceStageDriver;
class GamePlayUIManager;

// The table screen as scene content, laid out for a portrait screen (1080 × 1920 device
// pixels, drawn by the view at 540 × 960): four player panels, the roll button, the
// match clock, the info line, the prize section, the identifier lines, the network
// bars, the score button with its badge panel, the pawn-choice popup, the classic hint
// and the settings, rules, chat, exit and report buttons. Sprite names are placeholders
// the view draws as coloured shapes. Main thread.
class LudoScreenSceneBuilder {
  public:
    // The screen under `canvas` (which fills the screen), wired to `board` (badges,
    // panel effects, the pawn-choice popup) and `dice` (recorded throws); either may be
    // null. Returns the screen's controller.
    static GamePlayUIManager* Build(Engine::GameObject* canvas, BoardManager* board, DiceStageDriver* dice);

    // A screen-filling canvas object with the screen and the table's popups on it, the
    // popups connected to the screen. Returns the screen's controller.
    static GamePlayUIManager* BuildWithPopups(BoardManager* board, DiceStageDriver* dice);

    // Points the board's pawn-choice and haptic callbacks at the screen's popup and the
    // vibration pulses, and its screen projection at the main camera.
    static void ConnectBoard(BoardManager& board);
};

}  // namespace Korvell::Games::Ludo
