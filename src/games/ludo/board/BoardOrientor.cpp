/*
 * Maps the local player's colour to fixed view angles and camera positions, then applies them to
 * the camera and to the decorations of each theme. The angle functions are static and depend only
 * on the colour, so other board code can turn its own objects to match. Turning the camera and
 * turning the decorations are separate calls, and both need the same colour to agree.
 */
#include "games/ludo/board/BoardOrientor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Korvell::Games::Ludo {
namespace {

float Pick(PawnType local, float blue, float red, float green, float yellow) {
    switch (local) {
        case PawnType::blue:
            return blue;
        case PawnType::red:
            return red;
        case PawnType::green:
            return green;
        case PawnType::yellow:
            return yellow;
        default:
            return 0.0f;
    }
}

}  // namespace

float BoardOrientor::CameraAngle(PawnType local) {
    return Pick(local, 0, 270, 180, 90);
}
// Red's −90 is the same turn as the camera's 270, so textures keep pace with the camera and look
// upright.
float BoardOrientor::TextureAngle(PawnType local) {
    return Pick(local, 0, -90, 180, 90);
}
float BoardOrientor::SpriteHolderAngle(PawnType local) {
    return Pick(local, 0, 270, 180, 90);
}
float BoardOrientor::YardGroupAngle(PawnType local) {
    return Pick(local, 0, 270, 180, 90);
}
float BoardOrientor::WinBannerAngle(PawnType local) {
    return Pick(local, 0, -90, 180, 90);
}

// Each position is blue's offset turned by CameraAngle: red's 270 takes (0, −1.6) to (−1.6, 0).
// Change the two tables together.
Engine::Vector3 BoardOrientor::CameraPosition(PawnType local) {
    switch (local) {
        case PawnType::blue:
            return {0, -1.6f, -10};
        case PawnType::red:
            return {-1.6f, 0, -10};
        case PawnType::green:
            return {0, 1.6f, -10};
        case PawnType::yellow:
            return {1.6f, 0, -10};
        default:
            return {0, 0, -10};
    }
}

void BoardOrientor::RotateToPlayerSide(PawnType pawnType) {
    const auto rotation = Engine::Quaternion::Euler(0, 0, TextureAngle(pawnType));
    for (auto& theme : TexturesList) {
        for (Engine::Transform* t : theme.playerTextures) {
            if (t) {
                t->SetRotation(rotation);
            }
        }
    }
}

void BoardOrientor::SetPlayerSideSpriteActive(int seatIndex) {
    if (seatIndex < 0) {
        return;
    }
    for (auto& theme : TexturesList) {
        if (static_cast<std::size_t>(seatIndex) < theme.playerUISprites.size() &&
            theme.playerUISprites[static_cast<std::size_t>(seatIndex)]) {
            theme.playerUISprites[static_cast<std::size_t>(seatIndex)]->SetActive(true);
        }
    }
}

void BoardOrientor::SetPlayerSide(Engine::Transform& camera, PawnType pawnType, bool moveCamera) {
    // Without this return, none would reset the camera to angle 0 at the board's centre.
    if (!IsPlayable(pawnType)) {
        return;
    }
    camera.SetRotation(Engine::Quaternion::Euler(0, 0, CameraAngle(pawnType)));
    if (moveCamera) {
        camera.SetPosition(CameraPosition(pawnType));
    }
}

}  // namespace Korvell::Games::Ludo
