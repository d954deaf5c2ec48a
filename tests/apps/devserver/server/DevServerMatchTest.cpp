/*
 * Runs Ludo matches against a real server on a local port and checks the frames and results its
 * clients get. Long matches are played by AutoPlayer and PlayToResult(), after which the kept
 * frames are searched; short exchanges are driven by hand through WsClient. Each test starts its
 * own server, so the game id "T1" can be used again. Where a check depends on the seats, ann's
 * "cona" is awaited before bob connects. Expect() passes over frames of other names, while Next()
 * takes whatever comes next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/devserver/server/AutoPlayer.h"
#include "apps/devserver/server/DevServerTestKit.h"

namespace Korvell::DevServer::Testing {
namespace {

using namespace std::chrono_literals;
namespace json = boost::json;

TEST(DevServerMatchTest, TwoScriptedClientsPlayASpeedMatchToTheResult) {
    auto options = FastOptions();
    // One list serves the whole table, not one per player: ann takes 3, bob 5, then ann 6 and,
    // because a six rolls again, 2 as well.
    options.dice = {3, 5, 6, 2, 4};
    options.turnTime = 100;    // 1 s of real time: no turn runs out
    options.gameTime = 10000;  // the pawns decide, not the clock
    TestServer server(options);
    ClientLoop loop;
    AutoPlayer ann(loop, server.Port(), "ann"), bob(loop, server.Port(), "bob");

    // Ann connects and is answered before bob does, which fixes the seats: ann is blue and moves
    // first.
    ann.client.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    const json::value cona = ann.client.Expect("cona").Json();
    EXPECT_EQ(Str(cona, "playerName"), "ann");
    EXPECT_GT(cona.at("counter").to_number<double>(), 0);
    EXPECT_EQ(Int(cona, "turnTime"), 100);
    EXPECT_EQ(Int(cona, "totalLives"), 3);
    bob.client.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    bob.client.Expect("cona");

    // Read straight from the client, so this frame and the next two do not show up in bob.frames.
    const json::value seats = bob.client.Expect("seats").Json();
    const auto& list = seats.at("seats").as_array();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Str(list[0], "playerName"), "ann");
    EXPECT_EQ(Str(list[0], "assignedPawnType"), "blue");
    EXPECT_EQ(Int(list[0], "playerIndex"), 0);
    EXPECT_EQ(Str(list[1], "assignedPawnType"), "green");
    // Two players sit opposite each other. The four seats run blue, red, green, yellow, so the
    // second player gets green at index 2 and index 1 stays empty.
    EXPECT_EQ(Int(list[1], "playerIndex"), 2);
    // A speed match starts with its pawns already on the track; the classic table further down
    // starts with 4 in the base.
    EXPECT_EQ(Int(seats, "noOfPawnsInBase"), 0);

    const json::value stime = bob.client.Expect("stime").Json();
    EXPECT_EQ(stime.at("startTime").to_number<double>(), 3);
    const json::value start = bob.client.Expect("start").Json();
    EXPECT_EQ(Str(start, "gameType"), "speed_regular");
    ann.client.Send("ps#{\"gameId\":\"T1\",\"playerName\":\"ann\"}");

    PlayToResult(loop, {&ann, &bob});

    // The scripted dice come out in order, turn by turn (ann rolls first).
    ASSERT_GE(ann.rolls.size(), 2u);
    ASSERT_GE(bob.rolls.size(), 1u);
    EXPECT_EQ(ann.rolls[0], 3);
    EXPECT_EQ(bob.rolls[0], 5);
    EXPECT_EQ(ann.rolls[1], 6);
    EXPECT_EQ(ann.rolls[2], 2) << "a six rolls again";

    const auto firstTurn = ann.Named("turnchange").at(0).Json();
    EXPECT_EQ(Int(firstTurn, "turnId"), 1);
    EXPECT_EQ(Str(firstTurn, "activePlayer"), "ann");
    EXPECT_EQ(firstTurn.at("maxTurnTime").to_number<double>(), 100);
    EXPECT_EQ(firstTurn.at("players").as_array().size(), 2u);
    EXPECT_EQ(firstTurn.at("players").as_array()[0].at("pawns").as_array().size(), 4u);

    const auto moved = bob.Named("pawnMoved").at(0).Json();
    EXPECT_EQ(Str(moved, "activePlayer"), "ann");
    EXPECT_EQ(Int(moved, "rolledNumber"), 3);
    // The pawn starts on cell 1 and the roll was 3, so it ends on 1 + 3 = 4.
    EXPECT_EQ(Int(moved.at("pawnMoved"), "currentIndex"), 1);
    EXPECT_EQ(Int(moved.at("pawnMoved"), "targetIndex"), 4);
    EXPECT_EQ(Str(moved.at("pawnMoved"), "color"), "blue");

    // After ann's move, the next turn is bob's and shows ann's points.
    const auto second = bob.Named("turnchange").at(1).Json();
    EXPECT_EQ(Str(second, "activePlayer"), "bob");
    // One point for each cell walked: the roll of 3 shows as a turn score of 3.
    EXPECT_EQ(Int(second.at("players").as_array()[0], "turnScore"), 3);

    // Compared as text, so both players must have been sent the same result down to the order of
    // the keys.
    EXPECT_EQ(json::serialize(ann.result), json::serialize(bob.result));
    EXPECT_EQ(Str(ann.result, "cause"), "FULL_SCORE");
    const auto& players = ann.result.at("players").as_array();
    ASSERT_EQ(players.size(), 2u);
    // Chosen by rank, because the test does not fix which of the two wins.
    const auto& top = Int(players[0], "rank") == 1 ? players[0] : players[1];
    const auto& other = Int(players[0], "rank") == 1 ? players[1] : players[0];
    EXPECT_GE(Int(top, "score"), Int(other, "score"));
    EXPECT_EQ(Int(top, "pawnsReachedHome"), 4);
    EXPECT_EQ(Int(other, "rank"), 2);
    EXPECT_TRUE(top.at("isWinner").as_bool());
    EXPECT_FALSE(other.at("isWinner").as_bool());
    EXPECT_EQ(top.at("winningAmount").to_number<double>(), 3);
    ASSERT_EQ(ann.result.at("winners").as_array().size(), 1u);
    EXPECT_EQ(ann.result.at("winners").as_array()[0].as_string(), top.at("playerName").as_string());
}

TEST(DevServerMatchTest, TheSameSeedReplaysTheSameMatch) {
    // Each call builds a new server and new clients, so the seed is the one thing that differs
    // between calls. The long turn and game times keep the clocks from cutting a match short,
    // which would make the outcome depend on real time.
    auto play = [](std::uint64_t seed) {
        auto options = FastOptions();
        options.seed = seed;
        options.turnTime = 100;
        options.gameTime = 10000;
        TestServer server(options);
        ClientLoop loop;
        AutoPlayer ann(loop, server.Port(), "ann"), bob(loop, server.Port(), "bob");
        ann.client.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
        // Without this wait the seats could be swapped from one run to the next, and equal seeds
        // would then give ann different rolls.
        ann.client.Expect("cona");
        bob.client.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
        PlayToResult(loop, {&ann, &bob});
        return std::make_pair(ann.rolls, json::serialize(ann.result));
    };
    const auto first = play(11), again = play(11), other = play(12);
    // Makes the comparisons below mean something: two unrelated series agree on ten rolls by
    // chance once in 6^10, about 60 million times.
    EXPECT_GT(first.first.size(), 10u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first.first, other.first);
}

TEST(DevServerMatchTest, CaptureIsSentWithTheVictimsWalkHome) {
    auto options = FastOptions();
    // Three bots fill the other seats, so the match can start as soon as ann has connected.
    options.bots = 3;
    options.botDelay = 0.05;
    options.turnTime = 100;
    // Everyone steps once (red lands on cell 15), then blue rolls 6, 6, 1: 2 -> 8 -> 14 -> 15.
    options.dice = {1, 1, 1, 1, 6, 6, 1};
    TestServer server(options);
    ClientLoop loop;
    AutoPlayer ann(loop, server.Port(), "ann");
    ann.client.Send(ConnectFrame("T1", "ann", "speed_regular", 4));
    const auto end = std::chrono::steady_clock::now() + 5s;
    std::optional<json::value> capture;
    while (!capture && std::chrono::steady_clock::now() < end) {
        ann.Step();
        // Step() adds at most one frame, so although the whole list is searched on each pass, the
        // first capture is the one that is kept.
        for (const auto& f : ann.Named("pawnMoved")) {
            const auto body = f.Json();
            if (!body.at("pawnsKilled").as_array().empty())
                capture = body;
        }
    }
    ASSERT_TRUE(capture) << "no capture was sent";
    EXPECT_EQ(Str(*capture, "activePlayer"), "ann");
    EXPECT_EQ(Int(capture->at("pawnMoved"), "currentIndex"), 14);
    EXPECT_EQ(Int(capture->at("pawnMoved"), "targetIndex"), 15);
    const auto& killed = capture->at("pawnsKilled").as_array();
    ASSERT_EQ(killed.size(), 1u);
    EXPECT_EQ(Str(killed[0], "color"), "red");
    // Red started on cell 14 and had stepped once to 15, where blue lands on it.
    EXPECT_EQ(Int(killed[0], "currentIndex"), 15);
    EXPECT_EQ(Int(killed[0], "targetIndex"), 14) << "a speed capture walks back to the start cell";
    EXPECT_EQ(Int(killed[0], "score"), 0);
    // The next turn is ann's again (a capture rolls again) and shows red's loss.
    std::optional<json::value> after;
    // Uses the same deadline as the loop above, so both waits together have five seconds.
    while (!after && std::chrono::steady_clock::now() < end) {
        ann.Step();
        const auto turns = ann.Named("turnchange");
        // The list cannot be empty here: ann has moved, and AutoPlayer rolls only after a turn
        // change.
        const auto last = turns.back().Json();
        // The extra roll after a capture counts as a new turn, so the id goes up by one although
        // the player stays the same.
        if (Int(last, "turnId") == Int(*capture, "turnId") + 1)
            after = last;
    }
    ASSERT_TRUE(after);
    EXPECT_EQ(Str(*after, "activePlayer"), "ann");
    // Index 1 is red. Its single step had earned 1 point, and the capture takes it back: 1 - 1 =
    // 0, shown as a turn score of -1.
    EXPECT_EQ(Int(after->at("players").as_array()[1], "turnScore"), -1);
}

TEST(DevServerMatchTest, OneClientPlaysABotToTheResult) {
    auto options = FastOptions();
    options.bots = 1;
    // Short enough that the clock may end the match before the pawns do. That is why the check at
    // the end asks for some cause and not for a particular one.
    options.gameTime = 40;
    options.botDelay = 0.5;
    TestServer server(options);
    ClientLoop loop;
    AutoPlayer ann(loop, server.Port(), "ann");
    ann.client.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    // The bot is already in the first "seats" frame ann reads, so one connection is enough to fill
    // a table for two.
    const json::value seats = ann.client.Expect("seats").Json();
    ASSERT_EQ(seats.at("seats").as_array().size(), 2u);
    EXPECT_EQ(Str(seats.at("seats").as_array()[1], "playerName"), "bot1");
    PlayToResult(loop, {&ann});
    bool botRolled = false, botMoved = false;
    // Ann gets the bot's rolls and moves as ordinary frames, and AutoPlayer keeps them without
    // answering, because the active player is not ann.
    for (const auto& f : ann.frames) {
        if (f.name == "diceRolled" && Str(f.Json(), "activePlayer") == "bot1")
            botRolled = true;
        if (f.name == "pawnMoved" && Str(f.Json(), "activePlayer") == "bot1")
            botMoved = true;
    }
    EXPECT_TRUE(botRolled);
    EXPECT_TRUE(botMoved);
    EXPECT_FALSE(Str(ann.result, "cause").empty());
}

TEST(DevServerMatchTest, SpeedMatchClockEndsTheMatchAndScoresDecide) {
    auto options = FastOptions();
    // Far longer than the game time, so no turn can run out first and the cause has to be the
    // match clock.
    options.turnTime = 10000;
    options.gameTime = 5;
    TestServer server(options);
    ClientLoop loop;
    AutoPlayer ann(loop, server.Port(), "ann"), bob(loop, server.Port(), "bob");
    // Nobody rolls, so no pawn moves and neither side scores. One winner must be named even so.
    ann.passive = bob.passive = true;
    ann.client.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    bob.client.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    PlayToResult(loop, {&ann, &bob});
    EXPECT_EQ(Str(ann.result, "cause"), "GAME_TIME_OVER");
    EXPECT_EQ(ann.result.at("winners").as_array().size(), 1u);
}

TEST(DevServerMatchTest, MissedTurnsCostLivesAndDisqualify) {
    auto options = FastOptions();
    // Also the time bob has to answer in. At the rate noted above, 100 to a second, it is 0.05 s,
    // and bob must roll and move within it to keep all lives.
    options.turnTime = 5;
    TestServer server(options);
    ClientLoop loop;
    AutoPlayer ann(loop, server.Port(), "ann"), bob(loop, server.Port(), "bob");
    // Ann ignores every turn, while bob plays on and thereby hands the turn back to ann.
    ann.passive = true;
    ann.client.Send(ConnectFrame("T1", "ann", "classic_regular", 2));
    ann.client.Expect("cona");
    bob.client.Send(ConnectFrame("T1", "bob", "classic_regular", 2));
    PlayToResult(loop, {&ann, &bob});
    EXPECT_EQ(Str(bob.result, "cause"), "OPPONENT_MISSED_3_TURNS");
    ASSERT_EQ(bob.result.at("winners").as_array().size(), 1u);
    EXPECT_EQ(bob.result.at("winners").as_array()[0].as_string(), "bob");

    // Each missed turn shows in the next turn change: the skip mark and one life fewer.
    std::vector<std::int64_t> lives;
    for (const auto& f : bob.Named("turnchange")) {
        const json::value turn = f.Json();
        const auto& annRecord = turn.at("players").as_array()[0];
        // The mark is set on the turn change that follows a skip, so the list gets one entry for
        // each missed turn. From 3 lives that gives 2, 1, 0.
        if (annRecord.at("turnSkipped").as_bool())
            lives.push_back(Int(annRecord, "remainingSkips"));
    }
    EXPECT_EQ(lives, (std::vector<std::int64_t>{2, 1, 0}));
    // The element is copied with auto. Named() returns a temporary vector, so a reference into it
    // must not be kept past this line.
    const auto last = bob.Named("turnchange").back().Json().at("players").as_array()[0];
    EXPECT_TRUE(last.at("isLeftTable").as_bool());
    EXPECT_FALSE(Str(last, "message").empty());
}

TEST(DevServerMatchTest, ClientTurnTimeOutSkipsAtOnceAndIsAcknowledged) {
    auto options = FastOptions();
    options.turnTime = 1000;  // the server's own clock never fires in this test
    TestServer server(options);
    ClientLoop loop;
    WsClient ann(loop, server.Port()), bob(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann.Expect("cona");  // ann takes the first seat
    bob.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    const auto first = ann.Expect("turnchange").Json();
    EXPECT_EQ(Str(first, "activePlayer"), "ann");
    bob.Send(R"(tte#{"gameId":"T1","turnId":1,"playerName":"bob"})");  // not bob's turn: ignored
    ann.Send(R"(tte#{"gameId":"T1","turnId":1,"playerName":"ann"})");
    // The answer goes to ann alone here; what bob learns of the skip comes with the next turn
    // change.
    ann.Expect("turnskippeda");
    // Bob has not read anything yet, so this is still the change to turn 1. The one that matters
    // is the next.
    const auto second = bob.Expect("turnchange", 2s);
    bob.Expect("turnchange");  // the second one after the first
    // Expect() stops at the frame it was asked for, so the last one seen is the change to turn 2.
    const auto next = bob.Seen().back().Json();
    EXPECT_EQ(Str(next, "activePlayer"), "bob");
    EXPECT_EQ(Int(next, "turnId"), 2);
    EXPECT_TRUE(next.at("players").as_array()[0].at("turnSkipped").as_bool());
    (void)second;
}

TEST(DevServerMatchTest, ReconnectionGetsTheSnapshotAndRefreshReplaysTheStart) {
    auto options = FastOptions();
    options.turnTime = 1000;
    options.gameTime = 6000;
    TestServer server(options);
    ClientLoop loop;
    WsClient bob(loop, server.Port());
    auto ann = std::make_unique<WsClient>(loop, server.Port());
    ann->Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann->Expect("cona");
    bob.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    ann->Expect("turnchange");
    bob.Expect("turnchange");
    // Ann rolls but does not move, which leaves the turn half done when the connection drops.
    ann->Send(R"(rollDice#{"activePlayer":"ann","gameId":"T1","turnId":1,"roundId":0})");
    // Once bob has seen the roll, the server is known to have handled it. Closing the socket
    // sooner could lose the roll and change what is tested.
    bob.Expect("diceRolled");

    ann->CloseSocket();
    EXPECT_EQ(Str(bob.Expect("disconnected").Json(), "disconnectedPlayer"), "ann");

    WsClient annAgain(loop, server.Port(), "T1");
    annAgain.Send(ReconnectFrame("T1", "ann"));
    const auto rcona = annAgain.Expect("rcona").Json();
    EXPECT_EQ(Str(rcona, "gameId"), "T1");
    EXPECT_EQ(Str(rcona, "gameType"), "speed_regular");
    // The same field is false when the table is still waiting for players, as the refresh test
    // below shows.
    EXPECT_TRUE(rcona.at("gameStarted").as_bool());
    EXPECT_EQ(rcona.at("seats").as_array().size(), 2u);
    const auto snapshot = annAgain.Expect("turnchange").Json();
    EXPECT_EQ(Int(snapshot, "turnId"), 1);
    EXPECT_EQ(Str(snapshot, "activePlayer"), "ann");
    // The remaining time can be at most the full turn of 1000, since the turn began before the
    // connection was lost.
    EXPECT_LE(snapshot.at("remainingTime").to_number<double>(), 1000);

    // The turn goes on where it was: ann has rolled and can move now.
    annAgain.Send(R"(movePawn#{"activePlayer":"ann","gameId":"T1","turnId":1,"selectedPawn":2,"roundId":0})");
    EXPECT_EQ(Int(bob.Expect("pawnMoved").Json().at("pawnMoved"), "id"), 2);

    bob.Send(R"(refresh#{"gameId":"T1","playerName":"bob","deviceId":"d","userId":"u"})");
    const auto refresh = bob.Expect("refresh").Json();
    EXPECT_EQ(Str(refresh, "gameType"), "speed_regular");
    EXPECT_GT(refresh.at("gameTime").to_number<double>(), 0);
    const auto after = bob.Expect("turnchange").Json();
    // Still turn 1: ann's move has not been acknowledged with "pawnMovedA", and the turn does not
    // change until then or until its time is up.
    EXPECT_EQ(Int(after, "turnId"), 1);

    // Someone who never sat at the table cannot reconnect to it.
    WsClient stranger(loop, server.Port());
    // The frame is well formed and names an existing table; it is the player name that gets it
    // refused with "rf".
    stranger.Send(ReconnectFrame("T1", "eve"));
    stranger.Expect("rf");
}

TEST(DevServerMatchTest, LeavingSendsCloseaAndEndsTheMatch) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port()), bob(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann.Expect("cona");  // ann takes the first seat
    bob.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    // Makes sure the match is running. A "close#" before the start only frees the seat, as the
    // last test shows.
    bob.Expect("turnchange");
    bob.Send(R"(close#{"gameId":"T1","playerName":"bob"})");
    EXPECT_EQ(Str(bob.Expect("closea").Json(), "leftPlayer"), "bob");
    // The one who leaves and the one who stays get the same notice, and the result follows it.
    EXPECT_EQ(Str(ann.Expect("closea").Json(), "leftPlayer"), "bob");
    const auto result = ann.Expect("result").Json();
    EXPECT_EQ(Str(result, "cause"), "OPPONENT_LEFT");
    EXPECT_EQ(result.at("winners").as_array().at(0).as_string(), "ann");
}

TEST(DevServerMatchTest, RefreshBeforeTheStartResendsTheWaitingState) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port());
    // A table for four with one player in it cannot start, which keeps it waiting throughout the
    // test.
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 4));
    ann.Expect("seats");
    ann.Send(R"(refresh#{"gameId":"T1","playerName":"ann"})");
    // Next() and not Expect(), because the point is which frame comes first. Expect() would pass
    // over a wrongly sent start and hide it.
    const auto next = ann.Next();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->name, "rcona") << "no replayed start before the match has started";
    const auto ack = next->Json();
    EXPECT_FALSE(ack.at("gameStarted").as_bool());
    EXPECT_GT(ack.at("counter").to_number<double>(), 0);
    // After the acknowledgement the seats are sent once more, and ann is still the only one
    // listed.
    EXPECT_EQ(ann.Expect("seats").Json().at("seats").as_array().size(), 1u);
}

TEST(DevServerMatchTest, ComingBackAfterTheEndGetsTheMissedResult) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port()), bob(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann.Expect("cona");
    bob.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    ann.Expect("turnchange");
    bob.Send(R"(close#{"gameId":"T1","playerName":"bob"})");
    // The raw text is kept, so the later checks require the very same result and not just a
    // similar one.
    const std::string result = ann.Expect("result").body;
    ann.Send(R"(refresh#{"gameId":"T1","playerName":"ann"})");  // back from the background
    EXPECT_EQ(ann.Expect("result").body, result);
    // The second way back, on a new connection. Both this and the refresh come after the match has
    // ended, so the result must outlive it.
    WsClient annAgain(loop, server.Port(), "T1");
    annAgain.Send(ReconnectFrame("T1", "ann"));
    EXPECT_EQ(annAgain.Expect("result").body, result);
}

TEST(DevServerMatchTest, SeatNotTakenInTimeCancelsWithUserNotEntered) {
    auto options = FastOptions();
    // At 100 to a second this is 0.1 s of real time, well inside the 3 s allowed for the result
    // below.
    options.seatWait = 10;
    TestServer server(options);
    ClientLoop loop;
    WsClient ann(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 4));
    // The counter is already running when the answer is built, so a difference of 1 is allowed.
    EXPECT_NEAR(ann.Expect("cona").Json().at("counter").to_number<double>(), 10, 1);
    const auto result = ann.Expect("result", 3s).Json();
    EXPECT_EQ(Str(result, "cause"), "USER_NOT_ENTERED");
    // The match never began, so unlike the other endings this one has no winner.
    EXPECT_TRUE(result.at("winners").as_array().empty());
}

TEST(DevServerMatchTest, ChatIsRelayedToTheTable) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port()), bob(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann.Expect("cona");  // ann takes the first seat
    bob.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    // Wait until bob is seated; a message relayed before that would have nobody at the table to
    // reach.
    bob.Expect("seats");
    ann.Send(R"(sendMessage#{"gameId":"T1","playerName":"ann","emojiId":"Smile"})");
    const auto message = bob.Expect("receiveMessage").Json();
    EXPECT_EQ(Str(message, "emojiId"), "Smile");
    EXPECT_EQ(Str(message, "playerName"), "ann");
}

TEST(DevServerMatchTest, BadFramesGetAnErrorAndTheConnectionStays) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port()), bob(loop, server.Port());
    // Before any seat is taken: a roll with no table, a body that is not JSON, an empty game id
    // and an unknown frame name.
    for (const char* bad : {"rollDice#{}", "con#not json", "con#{\"gameId\":\"\"}", "whatever#{}"}) {
        ann.Send(bad);
        EXPECT_FALSE(ann.Expect("error").body.empty()) << bad;
    }
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann.Expect("cona");  // ann takes the first seat
    // The second name is free and the table has room, so the refusal comes from the connection and
    // not from the table.
    ann.Send(ConnectFrame("T1", "ann2", "speed_regular", 2));
    EXPECT_NE(ann.Expect("error").body.find("already holds"), std::string::npos) << "one seat per connection";
    bob.Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    // From here it is ann's turn 1, so the frames below fail for what is in them and not for whose
    // turn it is.
    ann.Expect("turnchange");
    // In order: JSON with its closing brace missing, a turn id that is a string, a move before the
    // roll, and a turn that is not the current one.
    for (const char* bad : {R"(rollDice#{"turnId":1)", R"(rollDice#{"turnId":"x"})",
                            R"(movePawn#{"turnId":1,"selectedPawn":0})", R"(rollDice#{"turnId":7})"}) {
        ann.Send(bad);
        EXPECT_FALSE(ann.Expect("error").body.empty()) << bad;
    }
    bob.Send(R"(rollDice#{"turnId":1})");  // not bob's turn
    bob.Expect("error");
    ann.Send("G#");
    ann.Expect("g");
    // The turn can still be rolled, so none of the refused frames has used it up.
    ann.Send(R"(rollDice#{"turnId":1})");
    ann.Expect("diceRolled");
    // The roll has been made and the turn is right, which leaves the pawn number as the reason for
    // the error.
    ann.Send(R"(movePawn#{"turnId":1,"selectedPawn":9})");
    ann.Expect("error");
    EXPECT_FALSE(ann.Closed());
}

TEST(DevServerMatchTest, CookieStepAndHeartbeat) {
    TestServer server(FastOptions());
    // The check-in opens the table before any socket exists, and the cookie it returns is what the
    // upgrade must hand out again.
    const auto checkIn =
        HttpRequest(server.Port(), "POST", "/api/checkGame",
                    R"({"gameId":"T9","gametype":"speed_regular","playerName":"ann","playerMode":2})");
    const std::string cookie = Str(checkIn.Json(), "awsalbcookie");
    ClientLoop loop;
    WsClient ann(loop, server.Port(), "T9");
    EXPECT_EQ(ann.SetCookieHeader(), "AWSALB=" + cookie + "; Path=/");
    ann.Send("awsAlbCookie#{\"gameId\":\"T9\",\"cookie\":\"" + cookie + "\"}");
    // The key is "awsAlbCookie" here but "awsalbcookie" in the check-in reply; a client has to
    // know both spellings.
    const auto ack = ann.Expect("awsAlbCookieAck").Json();
    EXPECT_EQ(Str(ack, "awsAlbCookie"), cookie);
    EXPECT_EQ(Str(ack, "hostAdd"), "127.0.0.1:" + std::to_string(server.Port()));
    ann.Send("G#");
    EXPECT_EQ(ann.Expect("g").body, "");
}

TEST(DevServerMatchTest, FrameLogHasEveryFrameWithTheTokenMasked) {
    auto options = FastOptions();
    options.quiet = false;
    options.frameLog = ::testing::TempDir() + "devserver_frames.jsonl";
    // Clears what an earlier run left behind, so that old lines cannot satisfy the checks or break
    // them.
    std::remove(options.frameLog.c_str());
    {
        // The inner block ends the server before the log is read, so that nothing is still being
        // written to it.
        TestServer server(options);
        ClientLoop loop;
        WsClient ann(loop, server.Port());
        ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2, "very-secret-token"));
        ann.Expect("cona");
    }
    std::ifstream file(options.frameLog);
    std::stringstream text;
    text << file.rdbuf();
    const std::string log = text.str();
    EXPECT_EQ(log.find("very-secret-token"), std::string::npos);
    bool conIn = false, conaOut = false;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const auto entry = json::parse(line);
        // The log also holds entries that carry no frame.
        if (!entry.as_object().contains("frame"))
            continue;
        const std::string frame(entry.at("frame").as_string());
        // rfind() with position 0 tests for a prefix. The "#" belongs to it: without it "cona#"
        // would match "con" too.
        conIn = conIn || (Str(entry, "dir") == "in" && frame.rfind("con#", 0) == 0);
        if (Str(entry, "dir") == "out" && frame.rfind("cona#", 0) == 0) {
            conaOut = true;
            EXPECT_EQ(Str(entry, "game"), "T1");
        }
    }
    EXPECT_TRUE(conIn);
    EXPECT_TRUE(conaOut);
}

TEST(DevServerMatchTest, PlayerWhoDoesNotComeBackLosesByDisconnection) {
    auto options = FastOptions();
    // Kept long so that a missed turn cannot end the match before the reconnection wait does.
    options.turnTime = 10000;
    options.reconnectWait = 10;
    TestServer server(options);
    ClientLoop loop;
    WsClient ann(loop, server.Port());
    auto bob = std::make_unique<WsClient>(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    ann.Expect("cona");
    bob->Send(ConnectFrame("T1", "bob", "speed_regular", 2));
    ann.Expect("turnchange");
    // Destroys the client without a "close#", so the server sees a lost connection and not a
    // player who leaves. The cause differs accordingly: "OPPONENT_DISCONNECTED" and not
    // "OPPONENT_LEFT".
    bob.reset();
    EXPECT_EQ(Str(ann.Expect("disconnected").Json(), "disconnectedPlayer"), "bob");
    const auto result = ann.Expect("result", 3s).Json();
    EXPECT_EQ(Str(result, "cause"), "OPPONENT_DISCONNECTED");
    EXPECT_EQ(result.at("winners").as_array().at(0).as_string(), "ann");
}

TEST(DevServerMatchTest, FourPlayerClassicTableWithThreeBots) {
    auto options = FastOptions();
    options.bots = 3;
    options.botDelay = 0.05;
    // A game time of 0 does not end the match at once; it runs until the pawns are home, as the
    // cause below shows.
    options.gameTime = 0;
    TestServer server(options);
    ClientLoop loop;
    AutoPlayer ann(loop, server.Port(), "ann");
    ann.client.Send(ConnectFrame("T1", "ann", "classic_regular", 4));
    const auto seats = ann.client.Expect("seats").Json();
    ASSERT_EQ(seats.at("seats").as_array().size(), 4u);
    EXPECT_EQ(Int(seats, "noOfPawnsInBase"), 4);
    std::vector<std::string> colours;
    for (const auto& seat : seats.at("seats").as_array()) colours.push_back(Str(seat, "assignedPawnType"));
    EXPECT_EQ(colours, (std::vector<std::string>{"blue", "red", "green", "yellow"}));
    // Given 30 s and not the usual 10: four players take turns, and their pawns all start in the
    // base.
    PlayToResult(loop, {&ann}, 30s);
    EXPECT_EQ(Str(ann.result, "cause"), "FULL_SCORE");
    EXPECT_EQ(ann.result.at("winners").as_array().size(), 2u) << "half the table wins";
    // Turns went round the table in seat order.
    std::vector<std::string> order;
    for (const auto& f : ann.Named("turnchange")) {
        const std::string active = Str(f.Json(), "activePlayer");
        // Repeated turns of one player, after a six for example, are folded into one entry, so
        // only the passing from seat to seat is compared.
        if (order.empty() || order.back() != active)
            order.push_back(active);
        if (order.size() == 4)
            break;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ann", "bot1", "bot2", "bot3"}));
}

TEST(DevServerMatchTest, DelayedFramesKeepTheirOrder) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port());
    // The request is answered before the first frame goes out, so the delay holds for all of them.
    HttpRequest(server.Port(), "POST", "/admin/delay?ms=30");
    for (int i = 0; i < 5; ++i) ann.Send("G#");
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 2));
    std::vector<std::string> names;
    // Seven frames are due: five "g", then "cona" and "seats". If one fails to come, the list
    // stays short and the comparison fails.
    for (int i = 0; i < 7; ++i)
        if (auto frame = ann.Next())
            names.push_back(frame->name);
    EXPECT_EQ(names, (std::vector<std::string>{"g", "g", "g", "g", "g", "cona", "seats"}));
}

TEST(DevServerMatchTest, LeavingBeforeTheStartFreesTheSeat) {
    TestServer server(FastOptions());
    ClientLoop loop;
    WsClient ann(loop, server.Port()), bob(loop, server.Port()), cat(loop, server.Port());
    ann.Send(ConnectFrame("T1", "ann", "speed_regular", 4));
    ann.Expect("cona");
    bob.Send(ConnectFrame("T1", "bob", "speed_regular", 4));
    bob.Expect("cona");
    bob.Send(R"(close#{"gameId":"T1","playerName":"bob"})");
    const auto cancel = ann.Expect("seatcancel").Json();
    EXPECT_EQ(Str(cancel, "leftPlayer"), "bob");
    EXPECT_EQ(Str(cancel, "assignedPawnType"), "red");
    // Ann's earlier "seats" frames were passed over on the way to "seatcancel", so this is the one
    // sent after bob left.
    EXPECT_EQ(ann.Expect("seats").Json().at("seats").as_array().size(), 1u);
    cat.Send(ConnectFrame("T1", "cat", "speed_regular", 4));
    const auto seats = cat.Expect("seats").Json();
    ASSERT_EQ(seats.at("seats").as_array().size(), 2u);
    EXPECT_EQ(Str(seats.at("seats").as_array()[1], "playerName"), "cat");
    // Cat gets the freed second seat with its colour red, and not the next unused one, which would
    // be green.
    EXPECT_EQ(Str(seats.at("seats").as_array()[1], "assignedPawnType"), "red");
}

}  // namespace
}  // namespace Korvell::DevServer::Testing
