/*
 * Keeps the pool scene dressed with pictures by looking the scene's objects up again on every
 * LateUpdate. Install sets the art and creates the one view object; Refresh then fits the camera
 * and dresses whatever table, cue and spin widget it finds. Weak references remember which of
 * these were already dressed, so that work runs again only when a different object turns up, for
 * instance after a scene load. Balls and the aiming wheel are not remembered and go to their
 * Attach functions each time.
 */
#include "games/pool/view/PoolTableView.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/view/art/GameArt.h"
#include "games/pool/cue/CircleLineRenderer.h"
#include "games/pool/cue/CueStick.h"
#include "games/pool/cue/PrecisionWheel.h"
#include "games/pool/cue/SpinController.h"
#include "games/pool/physics/CustomPhysicsSimulator.h"
#include "games/pool/physics/PoolBall.h"
#include "games/pool/scene/PoolCueScene.h"
#include "games/pool/scene/PoolTableLayout.h"
#include "games/pool/view/PoolBallSprite.h"
#include "games/pool/view/PoolSpriteArt.h"
#include "games/pool/view/PoolTablePicture.h"
#include "games/pool/view/PoolWheelRidges.h"

namespace Korvell::Games::Pool {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;
using Layout = PoolTableLayout;

// A sprite on a new child of `parent` lying flat on the table (its up axis along world z).
SpriteRenderer* FlatPicture(GameObject& parent, const std::string& name, Vector3 localPosition,
                            const std::string& sprite, Vector2 size, const std::string& layer, int order) {
    GameObject* o = GameObject::Create(name);
    o->SetParent(&parent, false);
    o->transform().localPosition = localPosition;
    o->transform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

bool HasChild(const GameObject& parent, std::string_view name) {
    return std::any_of(parent.children().begin(), parent.children().end(),
                       [name](const GameObject* c) { return c->name() == name; });
}

// A plain circle of the cue scene becomes the named picture, in its own colours.
void Repaint(const Engine::Transform* t, const std::string& sprite) {
    if (t == nullptr) {
        return;
    }
    // The test for "Circle" leaves alone a renderer that already has another picture, so a second
    // call changes nothing. White is the neutral tint, as the pictures multiply their colours by
    // it, and the old alpha is kept so a faded circle stays faded.
    if (auto* r = t->gameObject().GetComponent<SpriteRenderer>(); r != nullptr && r->sprite == "Circle") {
        r->sprite = sprite;
        r->color = Color::white().WithAlpha(r->color.a);
    }
}

// The cue's pictures that the cue scene tinted for plain rectangles.
constexpr std::array<std::string_view, 5> kCuePictures = {"CueStick", "PowerMeterBar", "PowerMeterHandle",
                                                          "PrecisionWheel", "PrecisionWheelTile"};

}  // namespace

PoolTableView* PoolTableView::Install() {
    // Runs before the lookup, so a repeated call sets the art again even though it creates no
    // second view.
    View::GameArt::Use(PoolSpriteArt::Shared());
    if (auto* existing = Engine::SceneManager::FindObjectOfType<PoolTableView>(true)) {
        return existing;
    }
    GameObject* o = GameObject::Create("PoolTableView");
    Engine::SceneManager::DontDestroyOnLoad(o);
    return o->AddComponent<PoolTableView>();
}

Vector2 PoolTableView::FitMin() {
    const Vector2 channel = PoolTablePicture::ChannelCentre();
    const Vector2 channelSize = PoolTablePicture::ChannelSize();
    // The y here is a world z: whichever of the table and the channel reaches lower sets the edge,
    // with 0.1 to spare. The x comes from the power meter on the left, and FitMax does the same
    // with the wheel on the right.
    return {PoolCueScene::kMeterX - 0.7f, std::min(-PoolTablePicture::TableSize().y * 0.5f,
                                                   channel.y - channelSize.y * 0.5f) - 0.1f};
}

Vector2 PoolTableView::FitMax() {
    const Vector2 channel = PoolTablePicture::ChannelCentre();
    const Vector2 channelSize = PoolTablePicture::ChannelSize();
    return {PoolCueScene::kWheelX + 0.6f, std::max(PoolTablePicture::TableSize().y * 0.5f,
                                                  channel.y + channelSize.y * 0.5f) + 0.1f};
}

void PoolTableView::LateUpdate() {
    Refresh();
}

void PoolTableView::Refresh() {
    KeepCamera();
    auto* table = Engine::SceneManager::FindObjectOfType<CustomPhysicsSimulator>(true);
    // Dressing is done once per table. If no table is found, the old reference stays and nothing
    // is dressed.
    if (table != nullptr && table != table_.get()) {
        DressTable(*table);
        table_ = table;
    }
    for (Gameplay::PoolBall* ball : Gameplay::PoolBall::All()) {
        // Called for every ball on every refresh, so that balls added later get their picture too;
        // Attach therefore has to accept a ball it has already handled.
        PoolBallSprite::Attach(*ball);
    }
    auto* stick = Engine::SceneManager::FindObjectOfType<Gameplay::CueStick>(true);
    if (stick != nullptr && stick != stick_.get()) {
        DressCue(*stick);
        stick_ = stick;
    }
    if (auto* wheel = Engine::SceneManager::FindObjectOfType<Gameplay::PrecisionWheel>(true)) {
        PoolWheelRidges::Attach(*wheel);
    }
    auto* spin = Engine::SceneManager::FindObjectOfType<Gameplay::SpinController>(true);
    if (spin != nullptr && spin != spin_.get()) {
        DressSpin(*spin);
        spin_ = spin;
    }
}

void PoolTableView::DressTable(CustomPhysicsSimulator& table) {
    GameObject& root = table.gameObject();
    // The child's name is the second guard: table_ remembers only the latest table, so one that is
    // dressed again must not get a second picture.
    if (!HasChild(root, "TablePicture")) {
        FlatPicture(root, "TablePicture", {0.0f, Layout::kBedTop, 0.0f}, "PoolTable", PoolTablePicture::TableSize(),
                    "Table", 0);
    }
    if (!HasChild(root, "RackChannelPicture")) {
        const Vector2 c = PoolTablePicture::ChannelCentre();
        // The centre's y goes into the z slot because the picture lies in the x, z plane. The
        // position is local to the table's root, so it equals the layout's coordinates only while
        // that root sits unrotated and unscaled at the origin.
        FlatPicture(root, "RackChannelPicture", {c.x, Layout::kBedTop, c.y}, "PoolRackChannel",
                    PoolTablePicture::ChannelSize(), "Table", 1);
    }
}

void PoolTableView::DressCue(Gameplay::CueStick& stick) {
    // The ghost ball is as wide as a real ball, so its outline shows the exact place the cue ball
    // would take up.
    const float d = 2.0f * stick.ballRadius;
    const std::pair<Gameplay::CircleLineRenderer*, const char*> circles[] = {
        {stick.circle, "PoolGhostBall"}, {stick.invalidCircle, "PoolGhostBallInvalid"}};
    for (const auto& [circle, sprite] : circles) {
        if (circle != nullptr && !HasChild(circle->gameObject(), "GhostBallPicture")) {
            // Below the circle's own line (order 5), above the balls.
            FlatPicture(circle->gameObject(), "GhostBallPicture", {}, sprite, {d, d}, "Default", 3);
        }
    }
    // The stick's, meter's and wheel's pictures in their own colours (the cue scene
    // tinted them for plain rectangles). They all sit under the stick's common root.
    const Engine::Transform* root = stick.transform().parent();
    // This looks at all sprite renderers found, so two filters narrow it down: the sprite's name
    // first, then the walk up the parents, which keeps pictures outside this cue's root untouched.
    for (SpriteRenderer* r : Engine::SceneManager::FindObjectsOfType<SpriteRenderer>(true)) {
        if (std::find(kCuePictures.begin(), kCuePictures.end(), r->sprite) == kCuePictures.end()) {
            continue;
        }
        // The walk starts at the renderer's own transform and ends at the top of the tree. If the
        // stick has no parent, root is null and never matches, so nothing is recoloured.
        for (const Engine::Transform* t = &r->transform(); t != nullptr; t = t->parent()) {
            if (t == root) {
                r->color = Color::white().WithAlpha(r->color.a);
                break;
            }
        }
    }
}

void PoolTableView::DressSpin(Gameplay::SpinController& spin) {
    Repaint(&spin.transform(), "PoolSpinButton");
    if (spin.inputCollider != nullptr) {
        Repaint(&spin.inputCollider->transform(), "PoolSpinDisc");
    }
    // Either marker may be null; Repaint skips it.
    Repaint(spin.spinCircle, "PoolSpinMarker");
    Repaint(spin.spinCircle1, "PoolSpinMarker");
}

void PoolTableView::KeepCamera() {
    Engine::Camera* camera = camera_.get();
    if (camera == nullptr) {
        // Asked only while the view holds no camera of its own. Once it has made one, that camera
        // is fitted again on every refresh.
        if (Engine::Camera::main() != nullptr) {
            return;  // the scene brought its own
        }
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<Engine::Camera>();
        camera_ = camera;
    }
    // Centred on the table; the half sizes cover the fitted rectangle on both sides.
    const Vector2 lo = FitMin();
    const Vector2 hi = FitMax();
    // The camera looks at the origin, so the farther side decides: edges at -7 and 6 give a half
    // width of 7, with one unit spare on the right.
    const float halfWidth = std::max(-lo.x, hi.x);
    const float halfHeight = std::max(-lo.y, hi.y);
    camera->orthographic = true;
    // The size is half the visible height, so the width is converted through the aspect ratio and
    // the larger need wins. With halves of 8 by 4, an aspect of 2 gives 4, while 1.6 gives 5 so
    // that the sides still fit. The floor of 0.1 avoids dividing by zero, and working it out on
    // each refresh follows a resized window.
    camera->orthographicSize = std::max(halfHeight, halfWidth / std::max(camera->aspect(), 0.1f));
    // The height does not change the scale in an orthographic view; it only has to be above
    // everything drawn. Position and rotation are set on every refresh, which undoes any other
    // movement of this camera.
    camera->transform().SetPosition({0.0f, kCameraHeight, 0.0f});
    camera->transform().SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // looking down, z up
}

}  // namespace Korvell::Games::Pool
