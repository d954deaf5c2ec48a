/*
 * Checks how a text frame is split into a protocol name and a body, and how one is put together.
 * Cutting drops trailing line ends, splits at the first "#" and lower-cases the name, while
 * composing keeps the name's case. A table of frames drives the splitting test, and separate tests
 * cover frames without text, composing, and a round trip through both.
 */
#include "session/envelope/MessageEnvelope.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Korvell::Session {
namespace {

struct CutCase {
    // Shown when a case fails; the test's name uses the index instead.
    const char* label;
    std::string frame;
    std::string name;
    std::string body;
};

class MessageEnvelopeCut : public ::testing::TestWithParam<CutCase> {};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.label;
}

// The labels hold spaces and hyphens, which GoogleTest does not accept in test names.
std::string CaseIndexName(const ::testing::TestParamInfo<CutCase>& param) {
    return "case" + std::to_string(param.index);
}

TEST_P(MessageEnvelopeCut, SplitsNameAndBody) {
    const CutCase& c = GetParam();
    const std::optional<InboundMessage> message = MessageEnvelope::Cut(c.frame);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(message.has_value()) << c.label;
    EXPECT_EQ(message->protocolName, c.name) << c.label;
    EXPECT_EQ(message->body, c.body) << c.label;
}

// In the last entry the two bytes before "tat" form one accented capital in UTF-8. They stay as
// they are, since only ASCII letters are lower-cased.
INSTANTIATE_TEST_SUITE_P(
    Frames, MessageEnvelopeCut,
    ::testing::Values(
        CutCase{"lower-case name with body", R"(seats#{"gameId":"G1"})", "seats", R"({"gameId":"G1"})"},
        CutCase{"capitals are lower-cased", "TURNCHANGE#{}", "turnchange", "{}"},
        CutCase{"mixed case server name", R"(diceRolled#{"rolledNumber":6})", "dicerolled",
                R"({"rolledNumber":6})"},
        CutCase{"heartbeat answer with separator", "g#", "g", ""},
        CutCase{"heartbeat answer without separator", "g", "g", ""},
        CutCase{"upper-case heartbeat", "G#", "g", ""},
        CutCase{"no separator routes the whole text", "nodeMisMatch", "nodemismatch", ""},
        CutCase{"trailing line feed dropped", "cona#{\"counter\":30}\n", "cona", R"({"counter":30})"},
        CutCase{"trailing CR LF dropped", "rcona#{}\r\n", "rcona", "{}"},
        CutCase{"line feed after bare name", "rf\n", "rf", ""},
        CutCase{"hash inside a string value survives",
                R"(receiveMessage#{"emojiId":"#3","playerName":"a#b"})", "receivemessage",
                R"({"emojiId":"#3","playerName":"a#b"})"},
        CutCase{"later separators stay in the body", "a#b#c#", "a", "b#c#"},
        CutCase{"empty name", "#{}", "", "{}"},
        CutCase{"inner line feed kept", "error#line1\nline2\n", "error", "line1\nline2"},
        CutCase{"non-ASCII bytes in name kept", "\xC3\x89tat#x", "\xC3\x89tat", "x"}),
    CaseIndexName);

TEST(MessageEnvelope, IgnoresFramesWithNoText) {
    // Line ends are stripped in any mix and number. When nothing is left there is no message at
    // all, unlike "#{}", which gives one with an empty name.
    for (const char* frame : {"", "\n", "\r\n", "\n\n\r"})
        EXPECT_FALSE(MessageEnvelope::Cut(frame).has_value()) << '"' << frame << '"';
}

TEST(MessageEnvelope, ComposesNameSeparatorAndBodyKeepingCase) {
    // The separator is written even without a body.
    EXPECT_EQ(MessageEnvelope::Compose("G"), "G#");
    EXPECT_EQ(MessageEnvelope::Compose("startA", ""), "startA#");
    EXPECT_EQ(MessageEnvelope::Compose("rollDice", R"({"activePlayer":"ann"})"),
              R"(rollDice#{"activePlayer":"ann"})");
}

TEST(MessageEnvelope, ComposedFrameCutsBackToLowerCaseNameAndSameBody) {
    // Holds "#" in several places, so a cut at any but the first separator would change it.
    const std::string body = R"({"emojiId":"##","note":"x#y"})";
    const std::optional<InboundMessage> message =
        MessageEnvelope::Cut(MessageEnvelope::Compose("receiveMessage", body) + "\n");
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, (InboundMessage{"receivemessage", body}));
}

}  // namespace
}  // namespace Korvell::Session
