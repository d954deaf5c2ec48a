/*
 * Drives board taps and board orientation with real engine objects. The fixture lays out one cell
 * object per board index and hands them to the input manager, whose callback collects the reported
 * indices in a list. A tap is resolved against the cells made eligible by the last activation,
 * first by hit area and then by distance, and is dropped while input is off or a popup is open.
 * The later tests place a camera to check tap conversion, the view for each local colour and the
 * side markers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardInputManager.h"
#include "games/ludo/board/BoardOrientor.h"
#include "games/ludo/board/LudoBoardLayout.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::GameObject;
using Engine::Vector3;

class BoardInputTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // This flag and the popup hook are static, so a value left by one test would decide
        // whether taps work in the next.
        BoardInputManager::isInputActive = true;
        BoardCell::isPopupOpen = nullptr;
        GameObject* board = GameObject::Create("Board");
        manager = board->AddComponent<BoardInputManager>();
        // Objects are created in index order so that cells[i] is board cell i; the tests rely on
        // this when they index the vector.
        for (int i = 0; i < BoardIndexProvider::CellCount; ++i) {
            GameObject* cellObject = GameObject::Create("Cell" + std::to_string(i));
            cellObject->SetParent(board);
            cellObject->transform().SetPosition(LudoBoardLayout::CellPosition(i));
            cells.push_back(cellObject->AddComponent<BoardCell>());
        }
        // The callback captures the fixture, so the manager must not report a tap once the fixture
        // is gone.
        manager->SetupBoardInput(cells, [this](int index) { clicked.push_back(index); });
    }
    void TearDown() override {
        BoardCell::isPopupOpen = nullptr;
        BoardInputManager::isInputActive = true;
        EngineFixture::TearDown();
    }
    Vector3 At(int cell) const { return LudoBoardLayout::CellPosition(cell); }

    BoardInputManager* manager = nullptr;
    std::vector<BoardCell*> cells;
    std::vector<int> clicked;
};

TEST_F(BoardInputTest, OnlyEligibleCellsTakeTapsAndEachReportsItsIndex) {
    // 78 is a yard cell (red, pawn 2), which shows that eligibility covers yard cells as well as
    // the ring.
    const std::vector<int> eligible = {5, 30, 78};
    manager->ActivateForInput(eligible);
    EXPECT_EQ(manager->BoardCellsForInput().size(), 3u);
    manager->HandleWorldTap(At(30));
    manager->HandleWorldTap(At(78));
    manager->HandleWorldTap(At(31));  // not eligible, too far from 30 (one cell = 0.58)
    EXPECT_EQ(clicked, (std::vector<int>{30, 78}));
    EXPECT_TRUE(cells[5]->IsInputEnabled());
    EXPECT_FALSE(cells[6]->IsInputEnabled());
}

TEST_F(BoardInputTest, TapBetweenCellsResolvesToTheNearestWithinTheThreshold) {
    // Two eligible neighbours 0.58 apart; the threshold reaches both from the middle.
    manager->touchDistanceThreshold = 0.4f;
    const std::vector<int> eligible = {20, 21};
    manager->ActivateForInput(eligible);
    for (int c : eligible) {
        // A half size of 0.05 keeps a tap 0.232 away outside both hit areas, so distance alone
        // decides.
        cells[static_cast<std::size_t>(c)]->hitAreaHalfSize = {0.05f, 0.05f};  // force the threshold path
    }
    const Vector3 a = At(20);
    const Vector3 b = At(21);
    const Vector3 nearA = a + (b - a) * 0.4f;  // 0.232 from 20, 0.348 from 21
    // The mirror case: 0.348 from 20 and 0.232 from 21. Both cells are within 0.4, so the nearer
    // one has to win.
    const Vector3 nearB = a + (b - a) * 0.6f;
    manager->HandleWorldTap(nearA);
    manager->HandleWorldTap(nearB);
    EXPECT_EQ(clicked, (std::vector<int>{20, 21}));
    // Exactly halfway: the higher cell index wins.
    clicked.clear();
    manager->HandleWorldTap(a + (b - a) * 0.5f);
    EXPECT_EQ(clicked, (std::vector<int>{21}));
}

TEST_F(BoardInputTest, ThresholdIsInclusiveAndNothingBeyondIt) {
    manager->touchDistanceThreshold = 0.3f;
    const std::vector<int> eligible = {40};
    manager->ActivateForInput(eligible);
    // The hit area is shrunk to 0.01 so that the taps below can match only through the threshold.
    cells[40]->hitAreaHalfSize = {0.01f, 0.01f};
    const Vector3 c = At(40);
    // Of the three taps this one counts, at 0.2999 against a limit of 0.3; those at 0.31 and 0.5
    // are dropped, leaving a single 40 in the list.
    manager->HandleWorldTap(c + Vector3{0.2999f, 0, 0});
    manager->HandleWorldTap(c + Vector3{0.31f, 0, 0});
    manager->HandleWorldTap(c + Vector3{0, -0.5f, 0});
    EXPECT_EQ(clicked, (std::vector<int>{40}));
    EXPECT_EQ(manager->GetClosestCell(c + Vector3{5, 5, 0}), nullptr);
}

TEST_F(BoardInputTest, NoTapReachesAHandlerWhileInputIsInactiveOrAPopupIsOpen) {
    const std::vector<int> eligible = {12};
    manager->ActivateForInput(eligible);
    BoardInputManager::isInputActive = false;  // hit area still enabled
    manager->HandleWorldTap(At(12));
    // Triggers the cell directly, past the manager's lookup, to show that the cell itself also
    // honours the inactive flag.
    cells[12]->TriggerCellClick();
    EXPECT_TRUE(clicked.empty());

    // Activation switches the static flag back on, which is why the tap further down succeeds
    // without setting it by hand.
    manager->ActivateForInput(eligible);
    BoardCell::isPopupOpen = [] { return true; };
    manager->HandleWorldTap(At(12));
    EXPECT_TRUE(clicked.empty());
    // The popup hook is asked at tap time: swapping it is enough to let the next tap through, with
    // no new activation.
    BoardCell::isPopupOpen = [] { return false; };
    manager->HandleWorldTap(At(12));
    EXPECT_EQ(clicked, (std::vector<int>{12}));

    // Deactivation has three effects, each checked here: the global flag goes off, the eligible
    // list empties and the cell stops taking input.
    manager->DeactivateForInput();
    EXPECT_FALSE(BoardInputManager::isInputActive);
    EXPECT_TRUE(manager->BoardCellsForInput().empty());
    EXPECT_FALSE(cells[12]->IsInputEnabled());
    manager->HandleWorldTap(At(12));
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(BoardInputTest, ATapInjectedOnScreenArrivesThroughTheCamera) {
    Engine::Platform::screen().SetSize(1080, 1920);
    GameObject* camObject = GameObject::Create("Camera");
    // Nothing in this test hands the camera to the manager, so the tag is what marks it as the
    // main one.
    camObject->SetTag("MainCamera");
    camObject->transform().localPosition = {0, 0, -10};
    auto* camera = camObject->AddComponent<Engine::Camera>();
    const std::vector<int> eligible = {44};
    manager->ActivateForInput(eligible);
    // The screen point is derived from the cell with the same camera, so converting it back must
    // land on cell 44.
    const Vector3 screen = camera->WorldToScreenPoint(At(44));
    Engine::Input::InjectTap(0, {screen.x, screen.y});
    // The injected tap is handled during a frame, so one tick has to pass before the result is
    // read.
    Tick();
    EXPECT_EQ(clicked, (std::vector<int>{44}));
}

TEST_F(BoardInputTest, EveryLocalColourSeesItsOwnYardAtTheBottomWithUprightDecorations) {
    Engine::Platform::screen().SetSize(1080, 1920);
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform().localPosition = {0, 0, -10};
    auto* camera = camObject->AddComponent<Engine::Camera>();
    GameObject* decoration = GameObject::Create("Decoration");
    auto* orientor = GameObject::Create("Orientor")->AddComponent<BoardOrientor>();
    // The entry holds a theme name, the transforms to keep upright and the side markers, which
    // this test leaves empty.
    orientor->TexturesList.push_back({"classic", {&decoration->transform()}, {}});

    for (PawnType local : {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow}) {
        // One camera is reused for four colours in turn, so the rotation has to be set outright;
        // adding to the previous one would fail from the second or third pass on.
        BoardOrientor::SetPlayerSide(camObject->transform(), local, false);
        orientor->RotateToPlayerSide(local);
        const Vector3 own = camera->WorldToScreenPoint(LudoBoardLayout::YardCentre(local));
        // The screen is 1080 by 1920, so below 960 and 540 means the lower left quarter, with y
        // growing upward.
        EXPECT_LT(own.y, 960.0f) << PawnTypeName(local);
        EXPECT_LT(own.x, 540.0f) << "own yard at the bottom left for " << PawnTypeName(local);
        for (PawnType other : {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow}) {
            if (other != local) {
                // A neighbouring yard can share the bottom edge with the player's own, so one
                // pixel of tolerance absorbs rounding between equal heights.
                EXPECT_GT(camera->WorldToScreenPoint(LudoBoardLayout::YardCentre(other)).y + 1.0f, own.y);
            }
        }
        // Decorations turn with the camera, so they read upright.
        const float relative =
            decoration->transform().eulerAngles().z - camObject->transform().eulerAngles().z;
        // The remainder folds the difference into -180..180, so angles that differ by a full turn
        // count as equal.
        EXPECT_NEAR(std::remainder(relative, 360.0f), 0.0f, 0.01f) << PawnTypeName(local);
    }
    // A colour outside 0..3 changes nothing.
    const auto before = camObject->transform().rotation();
    BoardOrientor::SetPlayerSide(camObject->transform(), PawnType::none, true);
    EXPECT_EQ(camObject->transform().rotation(), before);
    BoardOrientor::SetPlayerSide(camObject->transform(), PawnType::green, true);
    EXPECT_EQ(camObject->transform().position(), (Vector3{0, 1.6f, -10}));
}

TEST_F(BoardInputTest, SideMarkerShownPerThemeWhenItExists) {
    auto* orientor = GameObject::Create("Orientor")->AddComponent<BoardOrientor>();
    std::vector<GameObject*> markers;
    for (int i = 0; i < 4; ++i) {
        markers.push_back(GameObject::Create("Side" + std::to_string(i)));
        // Markers begin hidden, so an active one at the end can only come from the calls below.
        markers.back()->SetActive(false);
    }
    orientor->TexturesList.push_back({"a", {}, markers});
    // Theme "b" has a single marker, so index 2 exists in "a" alone and index 7 in neither; both
    // calls must cope with a list that is too short.
    orientor->TexturesList.push_back({"b", {}, {markers[0]}});
    orientor->SetPlayerSideSpriteActive(2);
    orientor->SetPlayerSideSpriteActive(7);
    EXPECT_TRUE(markers[2]->activeSelf());
    EXPECT_FALSE(markers[1]->activeSelf());
}

}  // namespace
}  // namespace Korvell::Games::Ludo
