/*
 * Builds the cue, its on-screen controls and the ball-in-hand handle as objects around a finished
 * table scene. Small helpers create the child objects, sprites and lines; Build then places them,
 * hands their transforms to the gameplay components and collects those components in the returned
 * struct. The controller comes last, because it is given the other components before its Init
 * runs. Most parts hang under one "Cue" object, but the ball-in-hand handle is added to the
 * table's own cue ball, which must therefore exist already.
 */
#include "games/pool/scene/PoolCueScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "games/pool/cue/CircleLineRenderer.h"
#include "games/pool/cue/CueBallHandle.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/cue/CueStick.h"
#include "games/pool/cue/PrecisionWheel.h"
#include "games/pool/cue/SpinController.h"
#include "games/pool/physics/CueBall.h"
#include "games/pool/scene/PoolTableLayout.h"
#include "games/pool/scene/PoolTableScene.h"

namespace Korvell::Games::Pool {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Layout = PoolTableLayout;

namespace {

// Creates an object and sets its position after parenting, so the position counts from the parent.
// With a null parent the object is simply left unparented.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition) {
    GameObject* o = GameObject::Create(name);
    if (parent) {
        o->SetParent(parent, false);
    }
    o->transform().localPosition = localPosition;
    return o;
}

// A sprite lying flat on the table plane (its up axis along world z), drawn in the
// "Foreground" layer above the table and the balls.
Engine::SpriteRenderer* FlatSprite(GameObject* parent, const std::string& name, Vector3 localPosition,
                                   const std::string& sprite, Color color, Vector2 size, int order) {
    GameObject* o = Child(parent, name, localPosition);
    // The quarter turn about x lays the sprite flat: size.x then runs along x and size.y along z.
    o->transform().localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    auto* r = o->AddComponent<Engine::SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->size = size;
    r->sortingLayerName = "Foreground";
    r->sortingOrder = order;
    return r;
}

// The line starts disabled, so nothing shows until other code enables the component. Its object
// stays active, unlike the one Circle makes.
Engine::LineRenderer* Line(GameObject* parent, const std::string& name, Color color, float width, int order) {
    auto* l = Child(parent, name, {})->AddComponent<Engine::LineRenderer>();
    l->startColor = l->endColor = color;
    l->startWidth = l->endWidth = width;
    l->sortingOrder = order;
    l->SetEnabled(false);
    return l;
}

Gameplay::CircleLineRenderer* Circle(GameObject* parent, const std::string& name, Color color) {
    GameObject* o = Child(parent, name, {});
    auto* l = o->AddComponent<Engine::LineRenderer>();
    l->startColor = l->endColor = color;
    l->startWidth = l->endWidth = 0.06f;
    l->sortingOrder = 5;
    auto* c = o->AddComponent<Gameplay::CircleLineRenderer>();
    // Here the whole object is switched off, not just the renderer, so showing the circle means
    // activating the object.
    o->SetActive(false);
    return c;
}

}  // namespace

PoolCueObjects PoolCueScene::Build(PoolTableObjects& table, Gameplay::CueTable* cueTable) {
    PoolCueObjects cue;
    GameObject* root = Child(table.root, "Cue", {});

    // The stick: its local +x is the shot; the picture lies behind the cue ball.
    GameObject* stickObject = Child(root, "CueStick", {0.0f, 10.0f, 0.0f});
    cue.stick = stickObject->AddComponent<Gameplay::CueStick>();
    // The picture hangs under this extra object, so sliding the object along x pulls the cue back
    // while the picture keeps its own offset.
    GameObject* pull = Child(stickObject, "CueSprite", {});
    // The picture is 8 long and centred, so the 4.0 is its half length. Its tip ends up at
    // -(kBallRadius + 0.15), which leaves a gap of 0.15 to a ball centred on the stick's origin. A
    // new length needs a new half length here.
    FlatSprite(pull, "CuePicture", {-(Layout::kBallRadius + 0.15f + 4.0f), 0.0f, 0.0f}, "CueStick",
               {0.80f, 0.60f, 0.35f, 1.0f}, {8.0f, 0.18f}, 20);
    cue.stick->cueSprite = &pull->transform();
    // This point lies on the side away from the shot, so the shot direction runs from it towards
    // the stick's origin.
    cue.stick->aimDirT = &Child(stickObject, "AimDir", {-1.0f, 0.0f, 0.0f})->transform();
    // The slots are told apart by index alone: 0 is the aim line, 1 the cue ball's path, 2 the
    // object ball's path.
    cue.stick->lines[0] = Line(stickObject, "AimLine", Color::white(), 0.05f, 4);
    cue.stick->lines[1] = Line(stickObject, "CuePathLine", {0.75f, 0.85f, 1.0f, 1.0f}, 0.04f, 4);
    cue.stick->lines[2] = Line(stickObject, "ObjectPathLine", {1.0f, 1.0f, 0.6f, 1.0f}, 0.04f, 4);
    cue.stick->circle = Circle(stickObject, "GhostBall", Color::white());
    cue.stick->invalidCircle = Circle(stickObject, "GhostBallInvalid", {1.0f, 0.2f, 0.2f, 1.0f});
    cue.stick->ballRadius = Layout::kBallRadius;

    // The power meter: a bar with a handle pulled from the top (0) to the bottom (1).
    GameObject* meterObject = Child(root, "PowerMeter", {kMeterX, kControlsY, 0.0f});
    // The bar reaches 3.3 each way from its centre, 0.3 beyond the handle's travel of 3.0, so the
    // handle, 0.35 deep, stays on the bar at both ends.
    FlatSprite(meterObject, "PowerMeterBar", {}, "PowerMeterBar", {0.20f, 0.20f, 0.22f, 1.0f}, {0.5f, 6.6f}, 10);
    GameObject* handle = Child(meterObject, "PowerMeterHandle", {0.0f, 0.0f, 3.0f});
    FlatSprite(handle, "PowerMeterHandlePicture", {0.0f, 0.1f, 0.0f}, "PowerMeterHandle", {0.95f, 0.75f, 0.2f, 1.0f},
               {0.9f, 0.35f}, 11);
    cue.powerMeter = meterObject->AddComponent<Gameplay::CuePowerMeter>();
    cue.powerMeter->cueSprite = &handle->transform();
    // Read back from the handle, so it has to follow the handle's creation. The handle's starting
    // z of 3.0 must stay equal to maxZpos, the zero-power end.
    cue.powerMeter->initialCuePos = handle->transform().localPosition;
    cue.powerMeter->maxZpos = 3.0f;
    cue.powerMeter->minZpos = -3.0f;

    // The spin widget: a button (a white ball with its marker) and the open disc.
    GameObject* button = Child(root, "SpinButton", {kMeterX, kControlsY, kSpinButtonZ});
    button->transform().localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // The scale applies to the children as well: the 5.4 picture appears 1.62 wide and the 0.7
    // marker 0.21.
    button->transform().localScale = {0.3f, 0.3f, 0.3f};
    auto* buttonPicture = button->AddComponent<Engine::SpriteRenderer>();
    buttonPicture->sprite = "Circle";
    buttonPicture->size = {5.4f, 5.4f};
    buttonPicture->sortingLayerName = "Foreground";
    buttonPicture->sortingOrder = 10;
    GameObject* disc = Child(root, "SpinDisc", {0.0f, kControlsY + 1.0f, 0.0f});
    disc->transform().localRotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    auto* discPicture = disc->AddComponent<Engine::SpriteRenderer>();
    discPicture->sprite = "Circle";
    // The disc is one ball radius larger on every side than the 5.4 of the button's picture, so a
    // marker centred 2.7 from the middle is still a ball radius inside the rim.
    discPicture->size = {5.4f + 2.0f * Layout::kBallRadius, 5.4f + 2.0f * Layout::kBallRadius};
    discPicture->sortingLayerName = "Foreground";
    // Orders 30 and 31 put the open disc and its marker over the stick (20) and the other controls
    // (10 and 11).
    discPicture->sortingOrder = 30;
    // Not made with FlatSprite, because the parents here are already turned flat and a second
    // quarter turn would stand the marker on edge.
    auto marker = [](GameObject* parent, const std::string& name, int order) {
        GameObject* o = Child(parent, name, {});
        auto* r = o->AddComponent<Engine::SpriteRenderer>();
        r->sprite = "Circle";
        r->color = {0.85f, 0.1f, 0.1f, 1.0f};
        r->size = {0.7f, 0.7f};
        r->sortingLayerName = "Foreground";
        r->sortingOrder = order;
        return &o->transform();
    };
    // The controller sits on the button, not on the disc, so it stays active while the disc is
    // hidden.
    cue.spin = button->AddComponent<Gameplay::SpinController>();
    cue.spin->spinCircle = marker(disc, "SpinMarker", 31);
    cue.spin->spinCircle1 = marker(button, "SpinButtonMarker", 11);
    cue.spin->inputCollider = disc;
    cue.spin->buttonRadius = 0.9f;
    // Hides the marker along with the disc, since it is the disc's child.
    disc->SetActive(false);

    // The fine-aim wheel and its two scrolling tiles.
    GameObject* wheelObject = Child(root, "PrecisionWheel", {kWheelX, kControlsY, 0.0f});
    FlatSprite(wheelObject, "PrecisionWheelBack", {}, "PrecisionWheel", {0.25f, 0.25f, 0.28f, 1.0f}, {0.8f, 6.0f}, 10);
    cue.wheel = wheelObject->AddComponent<Gameplay::PrecisionWheel>();
    // Equal to the distance between the two tiles below; change them together.
    cue.wheel->resetZpostionForEmboss = 3.0f;
    for (int i = 0; i < 2; ++i) {
        // The tiles are 3.0 apart and each 2.6 long, which leaves a gap of 0.4 between them.
        GameObject* tile = Child(wheelObject, "WheelTile" + std::to_string(i), {0.0f, 0.1f, i == 0 ? 0.0f : -3.0f});
        FlatSprite(tile, "WheelTilePicture", {}, "PrecisionWheelTile", {0.45f, 0.45f, 0.5f, 1.0f}, {0.6f, 2.6f}, 11);
        cue.wheel->wheelEmbossSpritesT[static_cast<std::size_t>(i)] = &tile->transform();
    }

    // Ball in hand: the bed inside its cushions, and the break area behind the head string.
    GameObject* cueBallObject = &table.cueBall->gameObject();
    cue.handle = cueBallObject->AddComponent<Gameplay::CueBallHandle>();
    // The bounds limit the ball's centre, so they are drawn in by one radius: at the limit the
    // ball touches the cushion without entering it.
    const float x = Layout::kHalfLength - Layout::kBallRadius;
    const float z = Layout::kHalfWidth - Layout::kBallRadius;
    // These are 2D corners whose second component is the world z; the top left has the smallest x
    // and the largest z.
    cue.handle->tableBoundsTL = {-x, z};
    cue.handle->tableBoundsBR = {x, -z};
    cue.handle->breakingBoundsTL = {-x, z};
    // Only the right edge differs from the full bed. It is not drawn in by a radius, so the centre
    // may lie on the line through the head spot.
    cue.handle->breakingBoundsBR = {Layout::HeadSpot().x, -z};
    // A child of the cue root rather than of the ball, so it does not take on the ball's rotation.
    GameObject* hand = Child(root, "HandHint", {0.0f, kControlsY, 0.0f});
    FlatSprite(hand, "HandHintPicture", {}, "Circle", {1.0f, 1.0f, 1.0f, 0.35f}, {1.2f, 1.2f}, 2);
    cue.handle->handSprite = hand;
    hand->SetActive(false);

    GameObject* controllerObject = Child(root, "CueController", {});
    cue.controller = controllerObject->AddComponent<Gameplay::CueController>();
    cue.controller->cueBall = table.cueBall;
    cue.controller->cueBallHandle = cue.handle;
    cue.controller->cueStick = cue.stick;
    cue.controller->powerMeter = cue.powerMeter;
    cue.controller->spinController = cue.spin;
    cue.controller->precisionWheel = cue.wheel;
    // Must stay after the assignments above, so that Init finds every component in place.
    cue.controller->Init(cueTable);
    return cue;
}

}  // namespace Korvell::Games::Pool
