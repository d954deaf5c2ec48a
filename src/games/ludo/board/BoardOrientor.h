#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "games/ludo/board/PawnType.h"

namespace Korvell::Engine {
class GameObject;
class Transform;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

// One board theme's decorations that follow the local player's side.
struct PlayerTexture {
    std::string themeName;
    std::vector<Engine::Transform*> playerTextures;    // kept upright for the viewer
    std::vector<Engine::GameObject*> playerUISprites;  // one per seat number
};

// Turns the board's per-colour decorations to the local player's side. The board cells
// never move: the camera turns so the local corner is at the bottom, and whatever must
// read upright turns by the matching angle. Main thread only.
class BoardOrientor : public Engine::Component {
  public:
    void RotateToPlayerSide(PawnType pawnType);
    void SetPlayerSideSpriteActive(int seatIndex);

    std::vector<PlayerTexture> TexturesList;

    // Angles about the view axis (degrees) for the local colour; none gives 0.
    static float CameraAngle(PawnType local);        // 0, 270, 180, 90
    static float TextureAngle(PawnType local);       // 0, −90, 180, 90
    static float SpriteHolderAngle(PawnType local);  // 0, 270, 180, 90
    static float YardGroupAngle(PawnType local);     // 0, 270, 180, 90
    static float WinBannerAngle(PawnType local);     // 0, −90, 180, 90
    static Engine::Vector3 CameraPosition(PawnType local);

    // The table camera's side: turns it about the view axis to the colour's angle and,
    // with moveCamera, moves it to the colour's position. A colour outside 0..3 changes
    // nothing.
    static void SetPlayerSide(Engine::Transform& camera, PawnType pawnType, bool moveCamera);
};

}  // namespace Korvell::Games::Ludo
