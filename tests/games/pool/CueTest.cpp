// The cue on the table scene: the aim line and its ghost ball, legal and illegal targets,
// tap to aim, power and the strike record, aim update limits, spin, the relayed strike,
// ball in hand and following the opponent's aim.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PoolTableFixture.h"
#include "common/json/JsonRecord.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "games/pool/cue/CircleLineRenderer.h"
#include "games/pool/cue/CueBallHandle.h"
#include "games/pool/cue/CueController.h"
#include "games/pool/cue/CuePowerMeter.h"
#include "games/pool/cue/CueStick.h"
#include "games/pool/cue/CueTable.h"
#include "games/pool/cue/PrecisionWheel.h"
#include "games/pool/cue/SpinController.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Collider.h"
#include "games/pool/physics/ColliderOwner.h"
#include "games/pool/physics/ContactGuarantee.h"
#include "games/pool/physics/PoolRail.h"
#include "games/pool/scene/PoolCueScene.h"
#include "games/pool/scene/PoolTableLayout.h"

namespace Korvell::Games::Pool::Testing {
namespace {

using Engine::Vector3;
using Pool::BallType;
// Height of a ball's centre in these tests; positions are given at it so that aims run level with
// the balls.
constexpr float kY = PoolTableLayout::kBallY;

// Builds a table with its cue and takes the server's place: what the controller would send lands
// in aims, strikes and logs. A test calls BuildCue first, then sets cueTable for its case, and
// most then aim with AimAlongX.
class CueTest : public PoolTableFixture {
  protected:
    // The cue gets cueTable's address, so the game type and player flags are filled in before it
    // is built and can still be changed between aims. The callbacks capture the fixture, which
    // therefore has to outlive their use.
    void BuildCue(const std::string& gameType = "classic_regular", bool practice = false) {
        Build(gameType);
        cueTable.gameType = gameType;
        cueTable.isPracticeGame = practice;
        cueTable.isSelfActivePlayer = true;
        cue = PoolCueScene::Build(table, &cueTable);
        cue.controller->host.sendAimChange = [this](const AimChangeEventData& d) { aims.push_back(d); };
        cue.controller->host.sendStrike = [this](const StrikeEventData& d) { strikes.push_back(d); };
        cue.controller->host.sendClientLog = [this](const std::string& d, const std::string& t) {
            logs.push_back(d + " " + t);
        };
        // The guarantee gets the balls, rails and cue ball of the table just built and listens to
        // the stick's prediction event, so a test can read an aim's target back from
        // guarantee.predictedCollider.
        guarantee.Balls = balls;
        guarantee.poolRails = table.poolRails;
        guarantee.Attach(table.cueBall);
        cue.stick->OnPredictedCollisionUpdated.AddListener(
            [this](Engine::Physics3D::Collider* c, Vector3 g) { guarantee.PredictedCollisionUpdated(c, g); });
        for (auto* b : balls) {
            b->SetForTurn();
        }
        table.cueBall->SetForTurn();
    }
    // Returns null when no ball has the number. Clear takes null to mean that no ball stays on the
    // line.
    Gameplay::PoolBall* BallNumber(int id) {
        for (auto* b : balls) {
            if (b->id == id) {
                return b;
            }
        }
        return nullptr;
    }
    // Every object ball off the line z = 0 of the table except `keep`, placed at x.
    void Clear(Gameplay::PoolBall* keep, float x) {
        int i = 0;
        for (auto* b : balls) {
            if (b != keep) {
                // Signs alternate and the distance grows by 0.7 with every second ball: i = 0, 1,
                // 2 give z = 1.0, -1.0, 1.7, and i = 7 gives -3.1. From i = 8 the pattern starts
                // over at x = 7. The nearest centres are 1.0 from the line, more than the 0.65
                // between two touching balls, so a shot along it passes them.
                const float z = (i % 2 == 0 ? 1.0f : -1.0f) * (1.0f + 0.7f * static_cast<float>((i / 2) % 4));
                b->SetBallPosRot({i < 8 ? 6.0f : 7.0f, kY, z}, {});
                ++i;
            }
        }
        if (keep) {
            keep->SetBallPosRot({x, kY, 0}, {});
        }
    }
    // At yaw 0, in degrees, the cue points along +x. The ball is placed first so that the aim
    // starts from its new position, and OnAimChanged is then called directly with the rotation
    // just set.
    void AimAlongX(Vector3 cueBallAt, float yaw = 0.0f) {
        table.cueBall->SetBallPosRot(cueBallAt, {});
        cue.controller->ActivateInput(false, false);
        cue.controller->cueStickT->SetEulerAngles({0, yaw, 0});
        cue.controller->OnAimChanged(cue.controller->cueStickT->rotation(), 0.0f);
    }
    // Only the held-touch test passes a delta; taps, meter pulls and ball drags work from the
    // world position alone.
    static Engine::PointerEventData At(Vector3 world, Engine::Vector2 delta = {}) {
        Engine::PointerEventData d;
        d.worldPosition = world;
        d.delta = delta;
        return d;
    }
    // Full power is a pull of 6 units towards smaller z: power 0.5 drags from z = 3 to z = 0,
    // power 1 to z = -3. The pointer is released where the move ended.
    void PullMeterAndRelease(float power) {
        const Vector3 top{PoolCueScene::kMeterX, 3.0f, 3.0f};
        cue.controller->OnWorldPointerDown(At(top));
        cue.controller->OnWorldPointerMove(At(top + Vector3{0, 0, -6.0f * power}));
        cue.controller->OnWorldPointerUp(At(top + Vector3{0, 0, -6.0f * power}));
    }
    // Asks for activity in the hierarchy, so a circle under an inactive parent counts as hidden.
    bool Shown(Gameplay::CircleLineRenderer* c) const { return c->gameObject().activeInHierarchy(); }
    bool LineOn(int i) const { return cue.stick->lines[static_cast<std::size_t>(i)]->enabled(); }

    Gameplay::CueTable cueTable;
    PoolCueObjects cue;
    Gameplay::ContactGuarantee guarantee;
    // Aiming in the setup can add updates too, so a test that counts them clears this list after
    // its first aim.
    std::vector<AimChangeEventData> aims;
    std::vector<StrikeEventData> strikes;
    std::vector<std::string> logs;
};

// The assigned group and the lowest ball go into cueTable before the aim; legal is the verdict
// expected from them. The name becomes the suffix of the test's name.
struct TargetCase {
    const char* name;
    const char* gameType;
    int ballId;  // 0: aim at the rail
    BallType assigned;
    int lowest;
    bool legal;
};

class AimTargetTest : public CueTest, public ::testing::WithParamInterface<TargetCase> {};

// With the target at x = 0 and the ball shot from x = -6, the ghost ball's centre must stop one
// ball diameter short, at -0.65. Without a target it stops one radius short of the cushion.
TEST_P(AimTargetTest, TheGhostBallSitsAtTheContactAndShowsWhetherTheTargetIsLegal) {
    const TargetCase c = GetParam();
    BuildCue(c.gameType);
    cueTable.activeAssignedBall = c.assigned;
    cueTable.lowestNumberedBall = c.lowest;
    Gameplay::PoolBall* target = c.ballId ? BallNumber(c.ballId) : nullptr;
    // A null target moves every object ball aside, which leaves the line free as far as the rail.
    Clear(target, 0.0f);
    AimAlongX({-6.0f, kY, 0.0f});
    const Vector3 g = cue.stick->endPosition;
    if (target) {
        EXPECT_NEAR(g.x, -0.65f, 1e-3f);
        EXPECT_EQ(guarantee.predictedCollider, target->BallCollider());
        EXPECT_EQ(cueTable.aimedBallId, c.ballId);
        // Exactly one of the two circles may show: the plain one for a legal target, the invalid
        // one otherwise.
        EXPECT_EQ(Shown(cue.stick->circle), c.legal);
        EXPECT_EQ(Shown(cue.stick->invalidCircle), !c.legal);
        EXPECT_EQ(LineOn(1), c.legal);
        EXPECT_EQ(LineOn(2), c.legal);
        // A straight shot: the object ball runs on along the aim.
        if (c.legal) {
            const auto& object = cue.stick->lines[2]->positions;
            EXPECT_GT(object.back().x, object.front().x + 0.5f);
        }
    } else {
        EXPECT_NEAR(g.x, PoolTableLayout::kHalfLength - PoolTableLayout::kBallRadius, 1e-3f);
        // Any rail will do here; the check is for the component on the collider, not for a
        // particular cushion.
        EXPECT_NE(Gameplay::ComponentOf<Gameplay::PoolRail>(guarantee.predictedCollider), nullptr);
        EXPECT_EQ(cueTable.aimedBallId, 0);
        // A rail counts as a legal aim, but there is no object ball, so the two lines for the
        // paths after contact stay off.
        EXPECT_TRUE(Shown(cue.stick->circle));
        EXPECT_FALSE(Shown(cue.stick->invalidCircle));
        EXPECT_FALSE(LineOn(1));
        EXPECT_FALSE(LineOn(2));
    }
    // The ghost ball and the end of the aim line lie at the drawing height, not at the height of
    // the ball centres.
    EXPECT_FLOAT_EQ(g.y, Gameplay::CueStick::kDrawHeight);
    EXPECT_TRUE(LineOn(0));
    EXPECT_EQ(cue.stick->lines[0]->positions.back(), g);
}

// On an open table any ball but the eight is covered as legal by the three, while the eight
// becomes legal once it is the assigned ball. In nine-ball the lowest number decides: with lowest
// 2, the two is legal and the three is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimTargetTest,
    ::testing::Values(TargetCase{"Rail", "classic_regular", 0, BallType::None, 1, true},
                      TargetCase{"OpenTableSolid", "classic_regular", 3, BallType::None, 1, true},
                      TargetCase{"OpenTableEight", "classic_regular", 8, BallType::None, 1, false},
                      TargetCase{"OwnGroup", "classic_regular", 12, BallType::Stripe, 1, true},
                      TargetCase{"OtherGroup", "classic_regular", 3, BallType::Stripe, 1, false},
                      TargetCase{"OnTheEight", "classic_regular", 8, BallType::Ball8, 1, true},
                      TargetCase{"NineBallLowest", "9ballpool_regular", 2, BallType::None, 2, true},
                      TargetCase{"NineBallNotLowest", "9ballpool_regular", 3, BallType::None, 2, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The first aim has to find the three, otherwise the second would have nothing to clear and the
// checks would pass emptily.
TEST_F(CueTest, AnAimAtNothingClearsThePreviousTargetAndItsGhostBall) {
    BuildCue();
    auto* target = BallNumber(3);
    Clear(target, 0.0f);
    AimAlongX({-6.0f, kY, 0.0f});
    ASSERT_EQ(guarantee.predictedCollider, target->BallCollider());
    // Off the table, aiming away from it: the cast meets nothing but the cue ball.
    AimAlongX({30.0f, kY, 0.0f});
    EXPECT_EQ(guarantee.predictedCollider, nullptr);
    EXPECT_EQ(table.cueBall->predictedCollider, nullptr);
    // A trigger collider reports overlaps but does not push bodies away, so a ball that is no
    // longer the target must be solid.
    EXPECT_FALSE(target->BallCollider()->IsTrigger());
    EXPECT_EQ(cueTable.aimedBallId, 0);
    EXPECT_FALSE(Shown(cue.stick->circle));
    EXPECT_FALSE(Shown(cue.stick->invalidCircle));
    // With nothing hit, the line is drawn 10 units long: 30 + 10 = 40.
    EXPECT_NEAR(cue.stick->lines[0]->positions.back().x, 40.0f, 1e-3f);
}

// From the cue ball at (-4, 0) to the tap at (0, 3) is (4, 3), of length 5, so the direction is
// (0.8, 0.6). At full power, 50, the force should be about (40, 0, 30).
TEST_F(CueTest, ATapAimsAtTheTappedPointAndTheMeterSendsTheStrike) {
    BuildCue();
    AimAlongX({-4.0f, kY, 0.0f});
    const Vector3 tapped{0.0f, 0.0f, 3.0f};
    cue.controller->OnWorldPointerDown(At(tapped));
    Tick(0.02f, 2);  // 0.04 s: a tap
    cue.controller->OnWorldPointerUp(At(tapped));
    PullMeterAndRelease(1.0f);
    ASSERT_EQ(strikes.size(), 1u);
    const Vector3 force = strikes[0].strikeForce.ToVector3();
    const Vector3 toTap = Vector3{4.0f, 0.0f, 3.0f}.normalized();
    EXPECT_NEAR(force.magnitude(), 50.0f, 1e-3f);
    EXPECT_NEAR(force.x / 50.0f, toTap.x, 1e-4f);
    EXPECT_NEAR(force.z / 50.0f, toTap.z, 1e-4f);
    EXPECT_FLOAT_EQ(force.y, 0.0f);
    // The strike is only sent, not yet played, so the ball still lies where the record says. Input
    // closes and the stick hides at once, which keeps a second shot from following.
    EXPECT_EQ(strikes[0].cueBallPos.ToVector3(), table.cueBall->Position());
    EXPECT_FALSE(cue.controller->IsInputActive);
    EXPECT_FALSE(cue.stick->gameObject().activeSelf());
}

// The drag of 30 comes 0.02 s after the touch at the latest and must leave no trace. Five more
// ticks bring the touch to 0.12 s, past the tenth, and the next drag of 10 turns the cue by 10
// degrees.
TEST_F(CueTest, AHeldTouchIgnoresItsFirstTenthOfASecondAndThenTurnsTheCue) {
    BuildCue();
    AimAlongX({-4.0f, kY, 0.0f});
    const float yaw = cue.controller->cueStickT->eulerAngles().y;
    const Vector3 p{2.0f, 0.0f, 2.0f};
    cue.controller->OnWorldPointerDown(At(p));
    cue.controller->OnWorldPointerMove(At(p, {30.0f, 0.0f}));
    Tick(0.02f, 1);  // within the tap window: the movement is ignored
    EXPECT_NEAR(cue.controller->cueStickT->eulerAngles().y, yaw, 1e-3f);
    Tick(0.02f, 5);
    cue.controller->OnWorldPointerMove(At(p, {10.0f, 0.0f}));
    Tick(0.02f, 1);
    cue.controller->OnWorldPointerUp(At(p));
    // Touch above the stick (larger z): a rightward drag adds to the yaw.
    EXPECT_NEAR(Engine::Mathf::WrapAngle(cue.controller->cueStickT->eulerAngles().y - yaw), 10.0f, 1e-2f);
}

// A power of 0.02 is a pull of only 0.12 units. Both the controller and the meter must stay active
// so that the player can pull again.
TEST_F(CueTest, TooLittlePowerIsNoShotAndTheTurnGoesOn) {
    BuildCue();
    AimAlongX({-4.0f, kY, 0.0f});
    PullMeterAndRelease(0.02f);
    EXPECT_TRUE(strikes.empty());
    EXPECT_TRUE(cue.controller->IsInputActive);
    EXPECT_TRUE(cue.powerMeter->IsInputActive);
}

TEST_F(CueTest, AimUpdatesWaitAQuarterSecondUnlessTheAimTurnsThreeDegrees) {
    BuildCue();
    AimAlongX({-4.0f, kY, 0.0f});
    aims.clear();
    // Waiting past the quarter second lets the first small turn go out, which gives the later
    // steps a known last update.
    Tick(0.02f, 15);  // 0.3 s
    cue.controller->WheelDrag(1.0f);
    ASSERT_EQ(aims.size(), 1u);
    cue.controller->WheelDrag(2.0f);  // 2 degrees within 0.25 s: nothing
    EXPECT_EQ(aims.size(), 1u);
    // The angle is measured from the last update sent, not from the last drag: 2 + 2 = 4 degrees
    // exceeds three, although neither drag does so alone.
    cue.controller->WheelDrag(2.0f);  // 4 degrees since the last update
    EXPECT_EQ(aims.size(), 2u);
    Tick(0.02f, 13);  // 0.26 s
    // Half a degree is far below the angle limit, so this update can only be due to the 0.26 s
    // that have passed.
    cue.controller->WheelDrag(0.5f);
    ASSERT_EQ(aims.size(), 3u);
    EXPECT_EQ(aims.back().cueBallPos.ToVector3(), table.cueBall->Position());
    // Four decimals at most.
    EXPECT_FLOAT_EQ(aims.back().rot.y * 10000.0f, std::nearbyint(aims.back().rot.y * 10000.0f));
}

// The last argument names the caller and reappears in the log's first brackets. BuildCue's
// callback joins the two log strings with a space, so the expected text is one line.
TEST_F(CueTest, AnAimUpdateByAPlayerWhoIsNotActiveOnlyLogs) {
    BuildCue();
    cueTable.isSelfActivePlayer = false;
    cue.controller->SendAimChangeDataToServer(0.0f, {}, "OnAimChanged");
    EXPECT_TRUE(aims.empty());
    EXPECT_EQ(logs, std::vector<std::string>{"Active player mismatch. [OnAimChanged] -> [SendMoveStrikerDataToServer]"});
}

// The drag ends at (6, 8), a distance of 10 from the origin, and is cut to length 0.27 in the same
// direction: 0.6 * 0.27 = 0.162 and 0.8 * 0.27 = 0.216. World x gives the spin's x and world z its
// y.
TEST_F(CueTest, ASpinDragIsHeldInsideTheWidget) {
    BuildCue();
    AimAlongX({-4.0f, kY, 0.0f});
    const Vector3 button{PoolCueScene::kMeterX, 3.0f, PoolCueScene::kSpinButtonZ};
    cue.controller->OnWorldPointerDown(At(button));  // a first tap opens it
    cue.controller->OnWorldPointerUp(At(button));
    ASSERT_TRUE(cue.spin->IsActive());
    cue.controller->OnWorldPointerDown(At({0.5f, 0, 0.5f}));
    cue.controller->OnWorldPointerMove(At({6.0f, 0, 8.0f}));
    cue.controller->OnWorldPointerUp(At({6.0f, 0, 8.0f}));
    EXPECT_NEAR(cue.spin->spinValue().magnitude(), 0.27f, 1e-5f);
    EXPECT_NEAR(cue.spin->spinValue().x, 0.162f, 1e-5f);
    EXPECT_NEAR(cue.spin->spinValue().y, 0.216f, 1e-5f);
    EXPECT_FALSE(cue.spin->IsActive());  // released after the drag: closed
}

// A side spin on a shot along x lies in world z. The relayed strike must put the same
// spin on the cue ball as the practice shot that struck at once.
TEST_F(CueTest, ARelayedStrikeAppliesTheWholeOffsetLikeAPracticeShot) {
    // Each run starts from a reset engine, so the two differ only in how the strike reaches the
    // ball. The guarantee is emptied as well, since it still points at the previous table's
    // objects.
    auto shoot = [&](bool practice) {
        Engine::Engine::Instance().Reset();
        Engine::Platform::UseTestDoubles();
        aims.clear();
        strikes.clear();
        guarantee = {};
        BuildCue("classic_regular", practice);
        AimAlongX({-4.0f, kY, 1.0f});
        cue.spin->SetSpinData({0.2f, 0.1f, 0.0f});
        PullMeterAndRelease(0.5f);
        if (!practice) {
            EXPECT_EQ(strikes.size(), 1u);
            // Writing and reading the record as JSON puts the strike through the same form a
            // relayed one has, so an offset lost on the way would show. The at call throws if no
            // strike was recorded.
            const auto relayed = Common::Json::Read<StrikeEventData>(Common::Json::Write(strikes.at(0)));
            cue.controller->Strike(*relayed);
        }
        return table.cueBall->GetBallObj();
    };
    const Ball practice = shoot(true);
    const Ball relayed = shoot(false);
    // Two balls without spin would also be equal; this makes sure that the side spin took effect.
    // The comparisons that follow allow no tolerance.
    EXPECT_GT(std::abs(practice.angular_velocity.y), 0.1f) << "side spin turns the ball about the vertical";
    EXPECT_EQ(relayed.velocity, practice.velocity);
    EXPECT_EQ(relayed.angular_velocity, practice.angular_velocity);
}

// The three at x = 0 is the one ball near the drags. The first drag runs under the break limit,
// the others after input is activated again without it.
TEST_F(CueTest, TheCueBallInHandStaysOffOtherBallsAndInsideTheBreakArea) {
    BuildCue();
    Clear(BallNumber(3), 0.0f);
    table.cueBall->SetBallPosRot({-5.0f, kY, 0.0f}, {});
    cue.controller->ActivateInput(true, true);
    // A drag has to begin on the cue ball, so each one starts from where the previous drag left
    // it.
    auto drag = [&](Vector3 from, Vector3 to) {
        cue.controller->OnWorldPointerDown(At(from));
        cue.controller->OnWorldPointerMove(At(to));
        cue.controller->OnWorldPointerUp(At(to));
    };
    // Only x is limited by the head string; z still follows the pointer to 2.0.
    drag({-5.0f, 0, 0}, {3.0f, 0, 2.0f});  // beyond the head string: held at it
    EXPECT_FLOAT_EQ(table.cueBall->Position().x, PoolTableLayout::HeadSpot().x);
    EXPECT_FLOAT_EQ(table.cueBall->Position().z, 2.0f);
    cue.controller->ActivateInput(true, false);
    const Vector3 before = table.cueBall->Position();
    // The drop point is about 0.22 from the three's centre, well under the 0.65 two balls need, so
    // the cue ball ends where it was.
    drag(before, {0.2f, 0, 0.1f});  // onto the three
    EXPECT_EQ(table.cueBall->Position(), before);
    drag(before, {-9.5f, 0, -6.0f});  // beyond the cushions: held inside the bed
    EXPECT_FLOAT_EQ(table.cueBall->Position().x, -(PoolTableLayout::kHalfLength - PoolTableLayout::kBallRadius));
    EXPECT_FLOAT_EQ(table.cueBall->Position().z, -(PoolTableLayout::kHalfWidth - PoolTableLayout::kBallRadius));
    drag(table.cueBall->Position(), {-2.0f, 0, -1.0f});
    EXPECT_FLOAT_EQ(table.cueBall->Position().x, -2.0f);
    EXPECT_FLOAT_EQ(table.cueBall->Position().z, -1.0f);
    EXPECT_FLOAT_EQ(cue.stick->transform().position().x, -2.0f) << "the stick follows the ball";
}

// An aim with power is applied within the call, so its yaw is checked without a tick. The second
// aim has no power and gets 30 ticks, 0.6 s, to turn from 40 to 70 degrees.
TEST_F(CueTest, TheOpponentsAimIsFollowedAndTakenAtOnceWhenPulled) {
    BuildCue();
    cueTable.isSelfActivePlayer = false;
    AimChangeEventData aim;
    aim.cueBallPos = JsonVector3(-3.0f, kY, 1.0f);
    aim.rot = JsonVector3(0.0f, 40.0f, 0.0f);
    aim.power = 0.5f;
    aim.spin = JsonVector2(0.1f, -0.05f);
    cue.controller->SetAimData(aim);
    EXPECT_NEAR(cue.controller->cueStickT->eulerAngles().y, 40.0f, 1e-3f);
    // The pull shows as the sprite's shift back along the stick: power 0.5 gives -0.5, and power 0
    // returns it to 0.
    EXPECT_FLOAT_EQ(cue.stick->cueSprite->localPosition.x, -0.5f);
    EXPECT_EQ(cue.spin->spinValue(), (Vector3{0.1f, -0.05f, 0.0f}));
    EXPECT_EQ(table.cueBall->Position(), aim.cueBallPos.ToVector3());
    aim.rot = JsonVector3(0.0f, 70.0f, 0.0f);
    aim.power = 0.0f;
    cue.controller->SetAimData(aim);
    Tick(0.02f, 30);
    EXPECT_NEAR(cue.controller->cueStickT->eulerAngles().y, 70.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cue.stick->cueSprite->localPosition.x, 0.0f);
    EXPECT_TRUE(aims.empty()) << "the watching device sends nothing";
}

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
