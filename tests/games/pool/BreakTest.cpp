#include <gtest/gtest.h>

#include "PoolTableFixture.h"
#include "engine/physics3d/Collider.h"
#include <cmath>

namespace Korvell::Games::Pool::Testing {
namespace {

class BreakTest : public PoolTableFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(BreakTest, BreakComesToRestOnTheTable) {
    Build(GetParam());
    const auto start = table.simulator->Steps();
    Break();
    int ticks = -1;
    for (int i = 1; i <= 4000; ++i) { 
        for (auto* b : balls) { auto p=b->Position(); auto v=b->Velocity(); if (std::abs(p.z) > 3.5f && std::abs(p.z) < 6 && (b->id==4||b->id==5)) std::printf("t%d b%d p %f %f %f v %f %f %f trig %d\n", i, b->id, p.x,p.y,p.z,v.x,v.y,v.z, b->pocketTriggered); }
        Ticks(1); if (AllStopped()) { ticks = i; break; } }
    for (auto* b : balls) { auto v=b->Velocity(); auto p=b->Position(); std::printf("b%d v %f %f %f p %f %f %f pt %d pk %d sleep %d\n", b->id, v.x,v.y,v.z,p.x,p.y,p.z,b->pocketTriggered,b->pocketed, 0);}
    { auto v=table.cueBall->Velocity(); auto p=table.cueBall->Position(); std::printf("cue v %f %f %f p %f %f %f pt %d\n", v.x,v.y,v.z,p.x,p.y,p.z,table.cueBall->pocketTriggered);}
    ASSERT_GT(ticks, 0);
    std::printf("ticks %d steps %d\n", ticks, table.simulator->Steps() - start);
    int pocketed = 0;
    for (auto* b : balls) {
        const auto p = b->Position();
        pocketed += b->IsPocketed();
        std::printf("ball %d pocketed %d at %f %f %f\n", b->id, b->IsPocketed(), p.x, p.y, p.z);
    }
    const auto c = table.cueBall->Position();
    std::printf("cue at %f %f %f\n", c.x, c.y, c.z);
}

INSTANTIATE_TEST_SUITE_P(Variants, BreakTest, ::testing::Values("classic_regular", "9ballpool_regular"));

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
