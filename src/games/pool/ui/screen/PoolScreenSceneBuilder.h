#pragma once

namespace Korvell::Engine {
class GameObject;
}

namespace Korvell::Games::Pool {

class GameManager;
class GamePlayUIManager;

// The Pool table screen as scene content, laid out in device pixels for a 1920 × 1080
// landscape screen: the table camera with its fit (CameraManager), the screen canvas
// with both player panels (eight-ball and nine-ball forms), the room code, prize,
// version and network labels along the top, the nine-ball row, the group
// announcements, the info line, message bubble and the buttons along the bottom, the
// popups above them, and the sound player. Pictures and clips are placeholders named
// for the view's art. Main thread.
class PoolScreenSceneBuilder {
  public:
    // Builds the screen and makes it `manager`'s (when given). The screen's content is
    // hidden until the match is set up (SetGameInfo).
    static GamePlayUIManager* Build(GameManager* manager);
};

}  // namespace Korvell::Games::Pool
