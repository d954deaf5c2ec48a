/*
 * Pins the protocol texts shared by client and server, then checks how incoming names are routed.
 * The first test compares each listed constant with a literal, so changing a constant's text shows
 * up as a failure here. The second frames each name from ServerProtocolNames::Handled() as a
 * message, passes it through MessageEnvelope::Cut and collects the resulting names. Routing
 * ignores case, so two handled names that differ only in capitals would collide.
 */
#include "games/ludo/protocol/ClientProtocolNames.h"
#include "games/ludo/protocol/GameOverCause.h"
#include "games/ludo/protocol/GameTypes.h"
#include "games/ludo/protocol/ServerProtocolNames.h"
#include "session/envelope/MessageEnvelope.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Korvell::Games::Ludo {
namespace {

using N = ServerProtocolNames;
using C = ClientProtocolNames;

// Changes A to Z only and leaves other bytes alone, independent of the locale. It gives the second
// test its own expectation instead of reusing the code under test.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The wire texts, as the server writes them and as the client must write them.
TEST(ProtocolNames, AreTheWireTexts) {
    // A constant's capitals say nothing about its text: TURNCHANGE is "turnchange", but DICEROLLED
    // is "diceRolled".
    const std::vector<std::pair<std::string_view, std::string_view>> names{
        {N::CONA, "cona"},
        {N::G, "g"},
        {N::ERROR, "error"},
        {N::SEATS, "seats"},
        {N::STIME, "stime"},
        {N::START, "start"},
        {N::TURNCHANGE, "turnchange"},
        {N::DICEROLLED, "diceRolled"},
        {N::PAWNMOVED, "pawnMoved"},
        {N::DISCONNECTED, "disconnected"},
        {N::RCONA, "rcona"},
        {N::SEATCANCEL, "seatcancel"},
        {N::RESULT, "result"},
        {N::FRAUD, "fraud"},
        {N::REFRESH, "refresh"},
        {N::CLOSEA, "closea"},
        {N::RF, "rf"},
        {N::TURNSKIPPEDA, "turnskippeda"},
        {N::RECEIVEMESSAGE, "receiveMessage"},
        {N::NETWORKSTRENGHT, "networkstrength"},
        {N::NODEMISMATCH, "nodeMisMatch"},
        {N::STATUS, "status"},
        {C::RollDice, "rollDice"},
        {C::MovePawn, "movePawn"},
        {C::PawnMovedA, "pawnMovedA"},
        {C::Con, "con"},
        {C::RCon, "rcon"},
        {C::Refresh, "refresh"},
        {C::StartA, "startA"},
        {C::TTE, "tte"},
        {C::PS, "ps"},
        {C::Close, "close"},
        {C::SendMessage, "sendMessage"},
        {C::DB, "db"},
        {GameTypes::SpeedRegular, "speed_regular"},
        {GameTypes::ClassicRegular, "classic_regular"},
        {GameOverCause::OPPONENT_MISSED_3_TURNS, "OPPONENT_MISSED_3_TURNS"},
        {GameOverCause::TAKE_SEAT_FAIL, "TAKE_SEAT_FAIL"},
    };
    for (const auto& [constant, wire] : names) EXPECT_EQ(constant, wire);
}

// Every handled server name, sent as the server writes it, is routed under a
// distinct lower-case name; "status" has no handler in Ludo.
TEST(ProtocolNames, HandledServerNamesRouteToDistinctLowerCaseNames) {
    std::set<std::string> routed;
    for (const std::string_view name : N::Handled()) {
        // Builds, for example, "diceRolled#{}" plus a newline, so the test also shows that Cut
        // accepts a line ending after the body.
        const auto message = Session::MessageEnvelope::Cut(std::string(name) + "#{}\n");
        ASSERT_TRUE(message.has_value()) << name;
        EXPECT_EQ(message->protocolName, Lower(name));
        routed.insert(message->protocolName);
    }
    // The set drops duplicates, so two names with the same lower-case form would make it smaller
    // than the list.
    EXPECT_EQ(routed.size(), N::Handled().size());
    EXPECT_EQ(routed.count("status"), 0u);
    // These fixed names also guard against an empty Handled() list, with which the loop and the
    // size check would pass without testing anything.
    EXPECT_EQ(routed.count("dicerolled"), 1u);
    EXPECT_EQ(routed.count("nodemismatch"), 1u);
}

}  // namespace
}  // namespace Korvell::Games::Ludo
