/*
 * Brings the board, pawns, cell highlights and camera in line with the game state by writing their
 * render settings again each frame. LateUpdate finds the objects in the scene and passes them to
 * the Dress methods, which add a SpriteRenderer where one is needed, then adjusts the camera.
 * While the scene has no BoardManager it does nothing at all, camera included.
 */
#include "games/ludo/view/LudoBoardView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/BoardOrientor.h"
#include "games/ludo/board/LudoBoardLayout.h"
#include "games/ludo/board/Pawn.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

constexpr float kBoardSide = 15.0f * LudoBoardLayout::kCellSize;
constexpr float kMargin = 0.25f;  // world units around the board at the screen's sides

SpriteRenderer* EnsureSprite(GameObject& object) {
    auto* s = object.GetComponent<SpriteRenderer>();
    return s != nullptr ? s : object.AddComponent<SpriteRenderer>();
}

}  // namespace

void LudoBoardView::LateUpdate() {
    auto managers = Engine::SceneManager::FindObjectsOfType<BoardManager>();
    if (managers.empty()) {
        return;
    }
    for (BoardManager* m : managers) {
        DressBoard(*m);
    }
    for (Pawn* pawn : Engine::SceneManager::FindObjectsOfType<Pawn>(true)) {
        DressPawn(*pawn);
    }
    // The highlight's alpha swings between 0.20 and 0.90, about once a second (2π / 6 ≈ 1.05 s).
    // It is computed once per frame so that all cells pulse together.
    const float pulse = 0.55f + 0.35f * std::sin(static_cast<float>(Engine::Time::time()) * 6.0f);
    for (BoardCell* cell : Engine::SceneManager::FindObjectsOfType<BoardCell>()) {
        DressCell(*cell, pulse);
    }
    KeepCamera();
}

void LudoBoardView::DressBoard(BoardManager& manager) {
    // The builder puts the manager under the board's root, centred on the origin.
    Engine::Transform* parent = manager.transform().parent();
    // A manager without a parent carries the board picture itself.
    GameObject& board = parent != nullptr ? parent->gameObject() : manager.gameObject();
    SpriteRenderer* s = EnsureSprite(board);
    if (s->sprite.empty()) {
        s->sprite = "LudoBoard";  // the board builder normally sets the theme's picture
    }
    s->size = {kBoardSide, kBoardSide};
    s->sortingLayerName = "Board";
}

void LudoBoardView::DressPawn(Pawn& pawn) {
    GameObject* holder = pawn.SpriteHolder();
    // A pawn with no holder or no sprite yet keeps whatever its renderer last had.
    if (holder == nullptr || pawn.CurrentSprite().empty()) {
        return;
    }
    SpriteRenderer* s = EnsureSprite(*holder);
    s->sprite = pawn.CurrentSprite();
    s->size = {kPawnSize, kPawnSize};
    s->sortingLayerName = "Pawns";
    s->sortingOrder = pawn.SortingOrder();
}

void LudoBoardView::DressCell(BoardCell& cell, float pulse) {
    auto* s = cell.gameObject().GetComponent<SpriteRenderer>();
    // The renderer is switched off rather than removed, so the next highlight reuses it. A cell
    // that has no renderer gets none until its input is enabled.
    if (!cell.IsInputEnabled()) {
        if (s != nullptr) {
            s->SetEnabled(false);
        }
        return;
    }
    if (s == nullptr) {
        s = cell.gameObject().AddComponent<SpriteRenderer>();
    }
    s->SetEnabled(true);
    s->sprite = "LudoHighlight";
    // Doubling the half size makes the highlight cover exactly the cell's hit area.
    s->size = {cell.hitAreaHalfSize.x * 2.0f, cell.hitAreaHalfSize.y * 2.0f};
    s->sortingLayerName = "Board";
    s->sortingOrder = 10;
    s->color = Engine::Color(1, 1, 1, pulse);
}

void LudoBoardView::KeepCamera() {
    // The search for a main camera happens only while this view has none of its own; once it has
    // made one, that camera is tagged as main and would otherwise be taken for the scene's.
    if (!camera_) {
        if (Engine::Camera::main() != nullptr) {
            return;  // the scene brings its own
        }
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        camera_ = o->AddComponent<Engine::Camera>();
    }
    Engine::Camera* camera = camera_.get();
    const Engine::Screen& screen = Engine::Platform::screen();
    // The lower bound of 1 avoids a division by zero when the screen reports no size.
    const float aspect =
        static_cast<float>(std::max(screen.width(), 1)) / static_cast<float>(std::max(screen.height(), 1));
    const float half = kBoardSide * 0.5f + kMargin;
    camera->orthographic = true;
    // This is half the view's height. On a narrow screen it grows until the board's width fits; on
    // a wide one it keeps 1.2 units of extra room above and below. With half at 7.75, an aspect of
    // 0.5 gives 15.5 and an aspect of 2 gives 8.95.
    camera->orthographicSize = std::max(half / std::min(aspect, 1.0f), half + 1.2f);
    camera->transform().SetPosition({0, 0, -10});
    const PawnType local = Pawn::selfPawnType;
    // Turning the camera instead of the board changes the local player's view but leaves world
    // positions alone. The type is read each frame, so a change shows at the next LateUpdate; a
    // type that is not playable gives no rotation.
    camera->transform().SetRotation(
        Engine::Quaternion::Euler(0, 0, IsPlayable(local) ? BoardOrientor::CameraAngle(local) : 0.0f));
}

}  // namespace Korvell::Games::Ludo
