// Ludo's status events and the users array of its result record.
#include "games/ludo/launcher/LudoGameStatusEvent.h"
#include "games/ludo/launcher/LudoGameStatusEvents.h"
#include "games/ludo/launcher/LudoResultUsers.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ResultBroadcastData.h"

#include <gtest/gtest.h>

namespace Korvell::Games::Ludo {
namespace {

// Checks the text of Ludo's status events and the users array of its result record against exact
// expected values. The tests start from one sample table, so a changed sample value shows up in
// the event strings as well as in the result rows. Status events are built from a table pointer
// plus an event name and compared as whole JSON strings, which also fixes the order of the keys.
// Result users are built by joining a table, which supplies the entry count and pictures, with a
// result broadcast, which supplies winners, ranks and scores.
Table SampleTable(int playerCount = 4) {
    Table t;
    t.playerName = "asha";
    t.userID = "u-1";
    t.playerType = "regular";
    t.parentAppInfo.channel = "play";
    t.deviceInfo.deviceName = "Pixel";
    t.deviceInfo.deviceOSVersion = "14";
    Common::GameDefinition& d = t.gameDefinition;
    d.gameName = "ludo";
    d.appID = "1001";
    d.gameId = "R1";
    d.poolID = "p1";
    d.poolName = "Evening";
    d.gameTypePlatform = "speed";
    d.gameVariant = "regular";
    d.betAmount = 2;
    d.winAmount = 7.5f;
    d.runnerupAmount = 1;
    d.assetBundleVersion = 1;
    // The count goes into both fields, while the loop below adds four seats whatever it is.
    // SampleTable(2) therefore has two players but four seats, which lets a test tell the two
    // sources apart.
    d.players = playerCount;
    d.player_count = playerCount;
    d.numberOfWinners = 2;
    for (const char* name : {"Asha", "Ravi", "Meena", "Kiran"}) {
        Seat seat;
        seat.playerName = name;
        seat.profilePic = std::string("http://pics/") + name + ".png";
        t.seats.push_back(seat);
    }
    return t;
}

constexpr const char* kLudoProperties =
    R"("event_properties":{"game_name":"ludo","player_name":"asha","game_id":"R1","channel_name":"play",)"
    R"("device_name":"Pixel","os_version":"14","asset_bundle_version":1,"nodeIP":"","message":"",)"
    R"("entry_fee":2,"winning_amount":7.5,"no_of_players":4,"pool_id":"p1","user_id":"u-1",)"
    R"("pool_name":"Evening","player_type":"regular","no_of_winners":2)";

TEST(LudoStatusEventsTest, StatusEventCarriesTheRicherProperties) {
    const Table table = SampleTable();
    EXPECT_EQ(LudoGameStatusEvent(&table, LudoGameStatusEvents::LudoScore).GetData(),
              std::string(R"({"type":"GameStatusEvent","data":{"event_name":"TPG_Client_LudoScore",)") +
                  R"("game_name":"ludo","appId":"1001",)" + kLudoProperties + "}}}");
}

// Both events repeat the plain event's properties unchanged and put their own field after
// no_of_winners, so the shared constant can be reused up to that point.
TEST(LudoStatusEventsTest, LeaveTableAndThemeAddTheirFieldLast) {
    const Table table = SampleTable();
    EXPECT_EQ(LudoLeaveTableStatusEvent(&table, LudoGameStatusEvents::LudoLeaveTable, "Y").GetData(),
              std::string(R"({"type":"GameStatusEvent","data":{"event_name":"TPG_Client_LudoLeaveTable",)") +
                  R"("game_name":"ludo","appId":"1001",)" + kLudoProperties +
                  R"(,"leave_table_status":"Y"}}})");
    // The name sent to the host is LudoChangeThemes, with the words in another order than in the
    // constant LudoThemeChange. Renaming one to match the other would change what the host
    // receives.
    EXPECT_EQ(
        LudoThemeChangeEvent(&table, LudoGameStatusEvents::LudoThemeChange, "royal").GetData(),
        std::string(R"({"type":"GameStatusEvent","data":{"event_name":"TPG_Client_LudoChangeThemes",)") +
            R"("game_name":"ludo","appId":"1001",)" + kLudoProperties + R"(,"theme":"royal"}}})");
}

// A null table gives an empty string rather than a partial record, for the plain event and for
// both events with an extra field.
TEST(LudoStatusEventsTest, WithoutTableNothingIsBuilt) {
    EXPECT_EQ(LudoGameStatusEvent(nullptr, "x").GetData(), "");
    EXPECT_EQ(LudoLeaveTableStatusEvent(nullptr, "x", "N").GetData(), "");
    EXPECT_EQ(LudoThemeChangeEvent(nullptr, "x", "t").GetData(), "");
}

Player MakePlayer(const char* name, int rank, int score, int orderId, float winning) {
    Player p;
    p.playerName = name;
    p.rank = rank;
    p.score = score;
    p.orderId = orderId;
    p.winningAmount = winning;
    return p;
}

// The winners list decides the status, not the rank. Meena shares rank 2 and a winning amount of 2
// with Ravi but is not listed, so she gets L and prize 0. Rank 0 stands for unranked: kiran's rank
// and score both become a dash, although the score is 12.
TEST(LudoResultUsersTest, WinnersLosersAndUnrankedPlayers) {
    const Table table = SampleTable();
    ResultBroadcastData result;
    result.cause = "ALL_PAWNS_HOME";
    result.winners = {"Asha", "Ravi"};
    result.players = {MakePlayer("Asha", 1, 50, 1, 5.5f), MakePlayer("Ravi", 2, 40, 2, 2),
                      MakePlayer("Meena", 2, 40, 3, 2),  // rank 2 but not a winner
                      MakePlayer("kiran", 0, 12, 4, 0)};
    const auto users = LudoResultUsers::Build(table, result);
    ASSERT_EQ(users.size(), 4u);
    struct Row {
        const char* rank;
        const char* name;
        const char* pic;
        const char* prize;
        const char* status;
        const char* score;
        const char* orderId;
    };
    // The picture comes from the table's seat, matched without regard to case: the result's kiran
    // finds the seat Kiran, yet the name column keeps the result's spelling.
    const Row expected[] = {{"1", "Asha", "http://pics/Asha.png", "5.5", "W", "50", "1"},
                            {"2", "Ravi", "http://pics/Ravi.png", "2", "W", "40", "2"},
                            {"2", "Meena", "http://pics/Meena.png", "0", "L", "40", "3"},
                            {"-", "kiran", "http://pics/Kiran.png", "0", "L", "-", "4"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(users[i].rank, expected[i].rank);
        EXPECT_EQ(users[i].name, expected[i].name);
        EXPECT_EQ(users[i]._id, expected[i].name);
        EXPECT_EQ(users[i].pic_url, expected[i].pic);
        EXPECT_EQ(users[i].prize, expected[i].prize);
        EXPECT_EQ(users[i].status, expected[i].status);
        EXPECT_EQ(users[i].score, expected[i].score);
        EXPECT_EQ(users[i].orderId, expected[i].orderId);
        EXPECT_EQ(users[i].roundsWon, "");
    }
}

TEST(LudoResultUsersTest, OneEntryPerSeatEvenWhenTheResultListsFewerOrMore) {
    const Table table = SampleTable(2);
    ResultBroadcastData result;
    result.winners = {"Asha"};
    result.players = {MakePlayer("Asha", 1, 50, 1, 3), MakePlayer("Ravi", 2, 40, 2, 0),
                      MakePlayer("Meena", 3, 1, 3, 0)};
    // The result lists three players and the table has four seats, but the size is 2, so the
    // player count of the game definition sets it.
    EXPECT_EQ(LudoResultUsers::Build(table, result).size(), 2u);

    const Table four = SampleTable(4);
    // With one player left in the result, the other three entries still exist but stay blank, with
    // an empty status rather than L.
    result.players.resize(1);
    const auto users = LudoResultUsers::Build(four, result);
    ASSERT_EQ(users.size(), 4u);
    EXPECT_EQ(users[0].status, "W");
    EXPECT_EQ(users[3].name, "");
    EXPECT_EQ(users[3].status, "");
}

// This cause overrides the lists: Asha is both a winner and a player here, yet no entry is filled.
// The four entries remain, and the table-level fields of the record are still written.
TEST(LudoResultUsersTest, UserNotEnteredLeavesEveryEntryEmpty) {
    const Table table = SampleTable(4);
    ResultBroadcastData result;
    result.cause = "user_not_entered";
    result.winners = {"Asha"};
    result.players = {MakePlayer("Asha", 1, 50, 1, 3)};
    const auto record = LudoResultUsers::Record(table, result);
    ASSERT_EQ(record.data.users.size(), 4u);
    for (const auto& user : record.data.users) {
        EXPECT_EQ(user.name, "");
        EXPECT_EQ(user.prize, "");
        EXPECT_EQ(user.status, "");
    }
    EXPECT_EQ(record.data.win_reason, "user_not_entered");
    EXPECT_EQ(record.data.runnerupAmount, "1");
    EXPECT_EQ(record.data.result_orientation, "portrait");
}

}  // namespace
}  // namespace Korvell::Games::Ludo
