/*
 * Checks that DiceSource gives its scripted rolls first and then seeded ones from 1 to 6.
 */
#include "devserver/ludo/DiceSource.h"

#include <gtest/gtest.h>

namespace Korvell::DevServer::Ludo {
namespace {

TEST(DiceSourceTest, ScriptFirstThenTheSeedDecides) {
    DiceSource a(42, {6, 1, 6}), b(42, {}), c(43, {});
    EXPECT_EQ(a.Next(), 6);
    EXPECT_EQ(a.Next(), 1);
    EXPECT_EQ(a.Next(), 6);
    // The script must use up none of the seeded sequence: a, past its three scripted rolls,
    // matches b from its first.
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Next());
        fromB.push_back(b.Next());
        fromC.push_back(c.Next());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromB, fromC);
    for (int v : fromA) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
}

}  // namespace
}  // namespace Korvell::DevServer::Ludo
