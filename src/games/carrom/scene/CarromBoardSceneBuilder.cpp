/*
 * Assembles the whole Carrom board as a tree of game objects under one root and returns pointers
 * to the parts other code needs. Small helpers create children, sprites, lines and collider
 * descriptions, and Build calls them in dependency order. The physics scene comes first because
 * the fixed bodies are given it, then the board manager, then the striker and slider that are
 * wired to it and to each other. Coins are not created here: the manager receives spot transforms
 * and factory functions that make a coin on demand. Sizes come mostly from CarromBoardLayout, so
 * drawn shapes and colliders stay matched.
 */
#include "games/carrom/scene/CarromBoardSceneBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics2d/PhysicsScene2D.h"
#include "engine/physics2d/RigidBody2DComponent.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/board/CarromPocket.h"
#include "games/carrom/board/CoinAnimator.h"
#include "games/carrom/board/GameTags.h"
#include "games/carrom/scene/CarromBoardLayout.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/striker/PointerArrow.h"
#include "games/carrom/striker/StrikerManager.h"
#include "games/carrom/striker/StrikerMover.h"

namespace Korvell::Games::Carrom {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Physics2D::BodyDesc2D;
using Engine::Physics2D::ColliderDesc2D;
using Engine::Physics2D::ColliderShape2D;
using Engine::Physics2D::RigidBody2DComponent;
using L = CarromBoardLayout;

namespace {

constexpr Color kBoardWood{0.93f, 0.80f, 0.55f, 1};
constexpr Color kFrameWood{0.36f, 0.20f, 0.09f, 1};
constexpr Color kLines{0.25f, 0.12f, 0.05f, 1};
constexpr Color kWhiteCoin{0.97f, 0.94f, 0.84f, 1};
constexpr Color kBlackCoin{0.12f, 0.12f, 0.12f, 1};
constexpr Color kQueen{0.85f, 0.08f, 0.10f, 1};
constexpr Color kStriker{0.45f, 0.70f, 0.95f, 1};
constexpr float kTwoPi = 6.2831853f;

// The position is set after parenting, so it is relative to the parent. With a null parent the
// object stays at the top level and the position is its world position.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* o = GameObject::Create(name);
    if (parent != nullptr) {
        o->SetParent(parent, false);
    }
    o->transform().localPosition = local;
    return o;
}

// Size is the full width and height, so callers drawing a circle pass twice its radius.
Engine::SpriteRenderer* Sprite(GameObject* o, const std::string& sprite, Vector2 size, Color color,
                               const std::string& layer = "Default", int order = 0) {
    auto* s = o->AddComponent<Engine::SpriteRenderer>();
    s->sprite = sprite;
    s->size = size;
    s->color = color;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

// Draws a circle as a closed polygon in the object's own space, so it moves, turns and scales with
// the object. With 24 points they lie 15 degrees apart; loop joins the last to the first, so the
// start point is not repeated.
Engine::LineRenderer* Ring(GameObject* o, float radius, float width, Color color, int points = 24) {
    auto* l = o->AddComponent<Engine::LineRenderer>();
    l->useWorldSpace = false;
    l->loop = true;
    l->startWidth = l->endWidth = width;
    l->startColor = l->endColor = color;
    for (int i = 0; i < points; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(points);
        l->positions.push_back({radius * std::cos(a), radius * std::sin(a), 0});
    }
    return l;
}

// Leaves useWorldSpace at the renderer's default. A caller whose object is away from the origin
// and who passes local points must set it to false, as the slider's track does.
Engine::LineRenderer* Line(GameObject* o, Vector3 a, Vector3 b, float width, Color color, int order = 0) {
    auto* l = o->AddComponent<Engine::LineRenderer>();
    l->positions = {a, b};
    l->startWidth = l->endWidth = width;
    l->startColor = l->endColor = color;
    l->sortingOrder = order;
    return l;
}

// Sets only the radius and leaves the shape at the descriptor's default. A trigger reports
// overlaps without pushing bodies apart, which is how pockets and return spots use it.
ColliderDesc2D CircleDesc(float radius, float bounce, bool trigger = false) {
    ColliderDesc2D d;
    d.radius = radius;
    d.material.friction = 0.1f;
    d.material.bounciness = bounce;
    d.isTrigger = trigger;
    return d;
}

// Returns a factory that captures its arguments by value, so it can be stored and called long
// after Build returns. Each call builds a complete new coin under the given parent.
BoardManager::CoinTemplate CoinMaker(const std::string& name, CoinType type, Color color) {
    return [name, type, color](GameObject* parent) {
        GameObject* o = Child(parent, name);
        o->SetTag(GameTags::CarromCoin);
        Sprite(o, "Circle", {2 * L::kCoinRadius, 2 * L::kCoinRadius}, color);
        BodyDesc2D body;
        body.mass = 1.0f;
        body.linearDrag = 1.2f;
        body.angularDrag = 2.0f;
        o->AddComponent<RigidBody2DComponent>(body, CircleDesc(L::kCoinRadius, 0.6f));
        // The shine: a highlight stripe swept across the coin under a tilted mask.
        GameObject* mask = Child(o, "ShineMask");
        // Scales the mask so that 5 units span the coin's diameter: 2 * 0.15 / 5 = 0.06. The
        // stripe below inherits this, so its 5.0 height becomes 0.3, the full coin, and its 2.5
        // offset becomes 0.15, the coin's edge.
        mask->transform().localScale = Vector3::one() * (2 * L::kCoinRadius / 5.0f);
        mask->AddComponent<Engine::SpriteMask>()->sprite = "Circle";
        GameObject* shine = Child(mask, "Shine", {2.5f, 0, 0});
        Sprite(shine, "CoinShine", {0.6f, 5.0f}, Color(1, 1, 1, 0.45f));
        auto* animator = o->AddComponent<CoinAnimator>();
        animator->shineMaskTransform = &mask->transform();
        animator->shineTransform = &shine->transform();
        auto* coin = o->AddComponent<CarromCoin>();
        coin->type = type;
        coin->defaultColor = color;
        // Darkens each channel to 70 percent and keeps the coin opaque; the white coin's red goes
        // from 0.97 to about 0.68.
        coin->pocketedColor = Color(color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1);
        return coin;
    };
}

// Creates empty marker objects on a circle divided into count slots, taking every step-th slot
// from first. For count 12, first 1 and step 2 it takes slots 1, 3, 5, 7, 9 and 11, at 30, 90, 150
// degrees and so on. Calls with different first values can therefore share a ring without using
// the same slot.
std::vector<Engine::Transform*> Ring(GameObject* parent, const std::string& name, float radius, int count,
                                     int first, int step, float phase) {
    std::vector<Engine::Transform*> spots;
    for (int i = first; i < count; i += step) {
        const float a = phase + kTwoPi * static_cast<float>(i) / static_cast<float>(count);
        spots.push_back(&Child(parent, name + std::to_string(i), {radius * std::cos(a), radius * std::sin(a), 0})->transform());
    }
    return spots;
}

void Append(std::vector<Engine::Transform*>& to, const std::vector<Engine::Transform*>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

CarromBoardScene CarromBoardSceneBuilder::Build() {
    CarromBoardScene scene;
    GameObject* root = GameObject::Create("CarromBoard");
    scene.root = root;
    scene.physics = Child(root, "Physics2D")->AddComponent<Engine::Physics2D::PhysicsScene2D>();

    // Board, frame and markings.
    const float board = 2 * L::kHalf;
    // The frame is drawn as one larger square behind the surface: 6 + 2 * 0.35 = 6.7 wide, which
    // leaves 0.35 showing on each side.
    Sprite(Child(root, "Frame"), "CarromFrame", {board + 2 * L::kFrame, board + 2 * L::kFrame}, kFrameWood, "Background");
    Sprite(Child(root, "Surface"), "CarromSurface", {board, board}, kBoardWood, "Board");
    GameObject* markings = Child(root, "Markings");
    // The sprite is kept because the board manager gets it below as its Markings. Order 1 puts it
    // above the surface on the same layer.
    auto* markingsSprite = Sprite(markings, "Circle", {1.6f, 1.6f}, Color(0.80f, 0.45f, 0.35f, 1), "Board", 1);
    Ring(markings, 0.8f, 0.03f, kLines)->sortingOrder = -1;

    // Rails: two-sided edges along the frame's inner side.
    const Vector2 corners[4] = {{-L::kHalf, -L::kHalf}, {L::kHalf, -L::kHalf}, {L::kHalf, L::kHalf}, {-L::kHalf, L::kHalf}};
    // Names follow the corner order, counter-clockwise from bottom left, so rail i runs from
    // corner i to the next one. Reordering one array without the other would mislabel the rails.
    const char* railNames[4] = {"RailBottom", "RailRight", "RailTop", "RailLeft"};
    for (int i = 0; i < 4; ++i) {
        ColliderDesc2D rail;
        rail.shape = ColliderShape2D::Edge;
        rail.edgeStart = corners[i];
        // The modulo closes the square: the last rail runs from corner 3 back to corner 0.
        rail.edgeEnd = corners[(i + 1) % 4];
        rail.material.friction = 0.1f;
        rail.material.bounciness = 0.6f;
        Child(root, railNames[i])->AddComponent<RigidBody2DComponent>(rail, scene.physics);
    }

    // Pockets in the corners, each with its resting point.
    for (int i = 0; i < 4; ++i) {
        // Moves each pocket centre inward from its corner on both axes; with 3.0 and 0.22 the
        // centres lie at plus or minus 2.78.
        const float x = corners[i].x > 0 ? L::kHalf - L::kPocketInset : -L::kHalf + L::kPocketInset;
        const float y = corners[i].y > 0 ? L::kHalf - L::kPocketInset : -L::kHalf + L::kPocketInset;
        GameObject* p = Child(root, "Pocket" + std::to_string(i), {x, y, 0});
        Sprite(p, "Circle", {2 * L::kPocketRadius, 2 * L::kPocketRadius}, Color(0.05f, 0.04f, 0.03f, 1), "Board", 2);
        Child(p, "point");
        p->AddComponent<RigidBody2DComponent>(CircleDesc(L::kPocketRadius, 0.0f, true), scene.physics);
        auto* pocket = p->AddComponent<CarromPocket>();
        // Ids follow the corner order: 0 bottom left, 1 bottom right, 2 top right, 3 top left. The
        // same value is the pocket's index in scene.pockets.
        pocket->_pockectId = i;
        scene.pockets.push_back(pocket);
    }

    // Baselines: the two lines each side's striker sits between.
    GameObject* lines = Child(root, "Baselines");
    for (float y : {-L::kBaselineY, L::kBaselineY}) {
        // The lines lie one striker radius either side of the baseline, at 2.1 and 2.5 for the
        // top, so the gap equals the striker's diameter.
        for (float d : {-L::kStrikerRadius, L::kStrikerRadius}) {
            Line(Child(lines, "Baseline"), {-L::kBaselineHalfLength, y + d, 0}, {L::kBaselineHalfLength, y + d, 0}, 0.025f,
                 kLines);
        }
    }

    // Starting spots, return spots and the coins' parents.
    GameObject* coinsParent = Child(root, "Coins");
    GameObject* freestyleParent = Child(root, "FreestyleCoins");
    auto* manager = Child(root, "BoardManager")->AddComponent<BoardManager>();
    scene.board = manager;
    manager->coinsParent = coinsParent;
    manager->freeStyleCoinsParent = freestyleParent;
    GameObject* spots = Child(root, "Spots");
    manager->redCoinTransform = &Child(spots, "QueenSpot")->transform();
    // Classic: the rings alternate white and black around the queen.
    Append(manager->whiteCoinsTransforms, Ring(spots, "InnerWhite", L::kInnerRing, 6, 0, 2, 0));
    // Together with the inner ring this gives 3 + 6 = 9 white spots, and the odd slots give 9
    // black ones. The radii leave little room: coins are 0.30 wide, inner neighbours are 0.31
    // apart and outer ones about 0.32, so a larger coin radius would make the starting coins
    // overlap.
    Append(manager->whiteCoinsTransforms, Ring(spots, "OuterWhite", L::kOuterRing, 12, 0, 2, 0));
    Append(manager->blackCoinsTransforms, Ring(spots, "InnerBlack", L::kInnerRing, 6, 1, 2, 0));
    Append(manager->blackCoinsTransforms, Ring(spots, "OuterBlack", L::kOuterRing, 12, 1, 2, 0));
    // Freestyle: the inner ring is black, the outer ring white and black in pairs.
    Append(manager->FreestyleblackCoinsTransforms, Ring(spots, "FreeInnerBlack", L::kInnerRing, 6, 0, 1, 0));
    // Slots 0, 1 and 2 of every four are white and slot 3 is black. That makes 9 white spots, and
    // 6 inner plus 3 outer black ones, the same totals as classic.
    Append(manager->FreestylewhiteCoinsTransforms, Ring(spots, "FreeOuterWhiteA", L::kOuterRing, 12, 0, 4, 0));
    Append(manager->FreestylewhiteCoinsTransforms, Ring(spots, "FreeOuterWhiteB", L::kOuterRing, 12, 1, 4, 0));
    Append(manager->FreestylewhiteCoinsTransforms, Ring(spots, "FreeOuterWhiteC", L::kOuterRing, 12, 2, 4, 0));
    Append(manager->FreestyleblackCoinsTransforms, Ring(spots, "FreeOuterBlack", L::kOuterRing, 12, 3, 4, 0));
    manager->Markings = markingsSprite;
    manager->FreestyleMarkings = "Star";
    manager->whiteCoinTemplate = CoinMaker("WhiteCoin", CoinType::White, kWhiteCoin);
    manager->blackCoinTemplate = CoinMaker("BlackCoin", CoinType::Black, kBlackCoin);
    manager->redCoinTemplate = CoinMaker("Queen", CoinType::Red, kQueen);
    GameObject* returns = Child(root, "ReturnSpots");
    for (int i = 0; i <= 4; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / 4.0f;
        // Spot 0 is the centre; spots 1 to 4 sit at 90, 180, 270 and 360 degrees on the ring. The
        // centre is therefore first in spawnColliders.
        const Vector3 at = i == 0 ? Vector3{} : Vector3{L::kSpawnRing * std::cos(a), L::kSpawnRing * std::sin(a), 0};
        // Each spot is a trigger with a coin's radius, so it covers the area a returned coin would
        // fill without blocking moving pieces.
        auto* spot = Child(returns, "ReturnSpot" + std::to_string(i), at)
                         ->AddComponent<RigidBody2DComponent>(CircleDesc(L::kCoinRadius, 0, true), scene.physics);
        manager->spawnColliders.push_back(spot->GetCollider());
    }
    manager->playerScoreAnimTarget = &Child(root, "PlayerScoreAnimTarget", {60, 60, 0})->transform();
    manager->opponentScoreAnimTarget = &Child(root, "OpponentScoreAnimTarget", {60, 900, 0})->transform();

    // The striker with its turning highlight and aim arrow.
    GameObject* strikerObject = Child(root, "Striker", {0, -L::kBaselineY, 0});
    Sprite(strikerObject, "Circle", {2 * L::kStrikerRadius, 2 * L::kStrikerRadius}, kStriker, "Pawns");
    BodyDesc2D strikerBody;
    // The striker starts as a kinematic trigger, so forces and coins do not move it while it is in
    // this state.
    strikerBody.type = Engine::Physics2D::BodyType2D::Kinematic;
    strikerBody.mass = 1.5f;
    strikerBody.linearDrag = 1.2f;
    strikerBody.angularDrag = 2.0f;
    // Continuous detection keeps a fast striker from skipping past thin rails or coins between two
    // physics steps.
    strikerBody.continuous = true;
    strikerObject->AddComponent<RigidBody2DComponent>(strikerBody, CircleDesc(L::kStrikerRadius, 0.6f, true),
                                                      scene.physics);
    GameObject* selection = Child(strikerObject, "Selection");
    Ring(selection, L::kStrikerRadius + 0.07f, 0.03f, Color(1.0f, 0.85f, 0.1f, 1), 12)->sortingOrder = 50;
    // Created at the striker's own position, so when it is later reparented with its world
    // position kept, it ends up centred on the striker.
    GameObject* arrowObject = Child(root, "PointerArrow", {0, -L::kBaselineY, 0});
    auto* arrow = arrowObject->AddComponent<PointerArrow>();
    GameObject* base = Child(arrowObject, "ArrowBase");
    // The sprite is 1 unit long and raised by half, so its lower end sits on the ArrowBase pivot.
    // Scaling the base along y then stretches it in one direction only.
    Sprite(Child(base, "ArrowBaseSprite", {0, 0.5f, 0}), "AimArrow", {0.08f, 1.0f}, Color(1, 1, 1, 0.9f), "Foreground");
    GameObject* tip = Child(arrowObject, "ArrowTip");
    Sprite(tip, "Circle", {0.14f, 0.14f}, Color(1, 1, 1, 1), "Foreground");
    GameObject* power = Child(arrowObject, "PowerCircle");
    // A radius of 1 makes the object's scale equal to the drawn radius in its parent's units.
    Ring(power, 1.0f, 0.02f, Color(1, 1, 1, 0.8f))->sortingOrder = 60;
    arrow->arrowBase = &base->transform();
    arrow->arrowTip = &tip->transform();
    arrow->powerCircle = &power->transform();
    arrow->dotDistance = 0.35f;
    arrow->dotTemplate = [](GameObject* parent) {
        GameObject* d = Child(parent, "Dot");
        Sprite(d, "Circle", {0.08f, 0.08f}, Color::white(), "Foreground");
        return d;
    };
    auto* striker = strikerObject->AddComponent<CarromStriker>();
    // These heights match the two baselines drawn above, since both come from kBaselineY.
    striker->bottomPlayerStrikerY = -L::kBaselineY;
    striker->topPlayerStrikerY = L::kBaselineY;
    striker->minStrikePower = 0.3f;
    striker->maxStrikePower = 2.0f;
    striker->forceMultipler = 7.0f;
    striker->enabledColor = kStriker;
    striker->disabledColor = Color(1, 0.2f, 0.2f, 0.5f);
    striker->pocketdColor = Color(kStriker.r * 0.9f, kStriker.g * 0.9f, kStriker.b * 0.9f, 1);
    striker->pointerArrow = arrow;
    striker->selectionSprite = selection;
    // This points into the board manager rather than copying, so later changes to its effects are
    // seen here, and the manager must outlive the striker and pockets.
    striker->effects = &manager->effects;
    scene.striker = striker;
    manager->striker = striker;
    // The pockets were made before the manager existed, so they are linked to its effects only
    // now.
    for (CarromPocket* pocket : scene.pockets) {
        pocket->effects = &manager->effects;
    }
    // The arrow rides with the striker.
    arrowObject->SetParent(strikerObject, true);

    // The slider below the board.
    GameObject* sliderParent = Child(root, "StrikerBar", {0, L::kSliderY, 0});
    // The points are local to StrikerBar, so the track is drawn at the bar's height of -3.65
    // instead of across the middle of the board.
    Line(sliderParent, {-L::kBaselineHalfLength, 0, 0}, {L::kBaselineHalfLength, 0, 0}, 0.06f, kLines)->useWorldSpace = false;
    GameObject* slider = Child(sliderParent, "StrikerSlider");
    Sprite(slider, "Circle", {0.4f, 0.4f}, Color(0.95f, 0.95f, 0.95f, 1), "Pawns");
    // The touchable area reaches 0.05 beyond the drawn knob, whose radius is 0.2.
    slider->AddComponent<RigidBody2DComponent>(CircleDesc(0.25f, 0, true), scene.physics);
    auto* mover = slider->AddComponent<StrikerMover>();
    // The travel limits equal the baseline's half length, so the slider's range matches both its
    // drawn track and the baselines.
    mover->minMoveX = -L::kBaselineHalfLength;
    mover->maxMoveX = L::kBaselineHalfLength;
    mover->fixedY = 0.0f;
    mover->striker = striker;
    scene.mover = mover;
    // Made last because it ties together the striker, the mover and the bar, which must all exist
    // by now.
    auto* strikers = Child(root, "StrikerManager")->AddComponent<StrikerManager>();
    strikers->striker = striker;
    strikers->strikerMover = mover;
    strikers->sliderParent = sliderParent;
    scene.strikerManager = strikers;
    return scene;
}

}  // namespace Korvell::Games::Carrom
