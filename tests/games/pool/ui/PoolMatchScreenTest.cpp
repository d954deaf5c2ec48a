// A whole Pool match in one process: the development server on its own thread with a
// server bot in the second seat, and the Pool table scene as the launch builds it (table,
// cue, game manager, PoolBot on the local seat, the table screen). The local bot shoots
// its first turns through the cue's inputs and then lets its turns run out, so the rules
// end the match after three skipped turns whatever the balls do. Every frame the
// screen's model is sampled and checked until the host receives the result record.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "PoolScreenFixture.h"
#include "devserver/server/ServerOptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/pool/game/PoolBot.h"
#include "games/pool/game/PoolTableInstaller.h"
#include "games/pool/launcher/PoolEnvConfig.h"
#include "games/pool/launcher/PoolLauncher.h"
#include "games/pool/launcher/PoolScene.h"
#include "games/pool/session/ApplicationContainer.h"
#include "games/support/InProcessMatch.h"

namespace Korvell::Games::Pool::Testing {
namespace {

constexpr int kSecondMs = 40;       // real milliseconds per protocol second
constexpr int kShootingTurns = 2;   // the local bot's turns it shoots in

// Every form the info line may take during such a match.
bool KnownInfo(const std::string& text) {
    static const std::regex forms(
        R"(^(|Your opponent should join in \d+ seconds  |Opponent Failed To Join|The Game is starting in -?\d+ Seconds\.)"
        R"(|You are breaking, good luck!|Your Turn\.|Opponent's Turn\.|Please select a pocket to pot the 8 ball)"
        R"(|You won as opponent skipped 3 turns| (You|Opponent) won( as .*)?)$)");
    return std::regex_match(text, forms);
}

class PoolMatchScreenTest : public PoolScreenFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        PoolScreenFixture::SetUp();
        DevServer::ServerOptions options;
        options.seed = 11;
        options.bots = 1;
        options.startTime = 3;
        options.turnTime = 60;
        options.botDelay = 1;
        std::string error;
        ASSERT_TRUE(match.Start(options, &error)) << error;
        PoolBuildConfig config;
        config.apiURL = "http://" + match.Base() + "/api/";
        config.socketURL = "ws://" + match.Base() + "/pool";
        PoolEnvConfig::activeConfig = config;
        // The scene's parts as PoolScene builds them, without waiting for a launch record.
        Engine::GameObject* launcherObject = Engine::GameObject::Create("PoolLauncher");
        launcherObject->SetActive(false);
        launcher = launcherObject->AddComponent<PoolLauncher>();
        PoolTableInstaller::Build(*launcher, {true, false});
        PoolScene::BuildTableScreen(*launcher);
        manager = launcher->gameManager;
        ASSERT_NE(manager, nullptr);
        ui = dynamic_cast<GamePlayUIManager*>(manager->uiManager);
        ASSERT_NE(ui, nullptr);
        bot = manager->gameObject().GetComponent<PoolBot>();
        ASSERT_NE(bot, nullptr);
        bot->delaySeconds = 0.2f;
        Tick();
    }
    void TearDown() override {
        match.Stop();
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        PoolEnvConfig::activeConfig.reset();
        PoolScreenFixture::TearDown();
    }

    Games::Testing::InProcessMatch match{kSecondMs};
    PoolLauncher* launcher = nullptr;
    PoolBot* bot = nullptr;
};

TEST_P(PoolMatchScreenTest, TheScreenFollowsABotMatchToItsResult) {
    Table start;
    start.isRealTable = true;
    start.gameDefinition.gameId = std::string("PM-") + GetParam();
    start.gameDefinition.gameType = GetParam();
    start.gameDefinition.authToken = "tok-match";
    start.gameDefinition.winAmount = 3;
    start.gamePlayer.playerName = kLocal;
    start.gamePlayer.userId = "u-1";
    manager->Initialize(start);

    std::set<std::string> infos;
    std::set<std::string> bubbles;
    int lastLocalTurn = -1;
    int shot = 0;
    bool startedSeen = false;
    const bool ended = match.PumpUntilRecord("result", 90, [&] {
        const Table& now = manager->table();
        const std::string info = Info();
        EXPECT_TRUE(KnownInfo(info)) << "info line: \"" << info << "\"";
        infos.insert(info);
        if (!Bubble().empty()) {
            bubbles.insert(Bubble());
        }
        if (now.gameStarted) {
            startedSeen = true;
            EXPECT_EQ(ui->localPlayerUIDetails->playerNameLbl->text, kLocal);
            EXPECT_EQ(ui->opponentPlayerUIDetails->playerNameLbl->text, "bot1");
            // One turn timer at a time.
            const bool localTurn = now.IsSelfActivePlayer();
            EXPECT_FALSE(ui->localPlayerUIDetails->turnTimerMask->activeSelf() &&
                         ui->opponentPlayerUIDetails->turnTimerMask->activeSelf())
                << "turn " << now.turnId;
            if (localTurn && now.turnId != lastLocalTurn) {
                lastLocalTurn = now.turnId;
                bot->idle = shot++ >= kShootingTurns;
            }
        }
    });
    ASSERT_TRUE(ended) << "no result record within the bound";
    EXPECT_TRUE(startedSeen);
    const auto result = match.RecordOfType("result");
    const auto& data = result->at("data").as_object();
    const auto& users = data.at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    const bool won = (users[0].at("name") == kLocal ? users[0] : users[1]).at("status") == "W";
    const bool bySkips = data.at("win_reason") == "OPPONENT_MISSED_3_TURNS";
    // The result as the player reads it, once the record's delay has passed.
    match.PumpUntil([&] { return Info().find(" won") != std::string::npos; }, 5);
    std::string expected = won ? " You won" : " Opponent won";
    if (bySkips) {
        expected += won ? " as Opponent skipped 3 turns" : " as You skipped 3 turns";
    }
    EXPECT_EQ(Info(), expected);
    EXPECT_FALSE(ui->SettingsButton->gameObject().activeSelf());
    EXPECT_TRUE(infos.count("Opponent's Turn.") || infos.count("You are breaking, good luck!"));
    if (bySkips && !won) {
        // The local seat let its last turns run out: both warnings came first.
        EXPECT_TRUE(bubbles.count("WARNING!\nYou will lose the game if you miss 2 more turns.")) << bubbles.size();
        EXPECT_TRUE(bubbles.count("WARNING!\nYou will lose the game if you miss 1 more turn."));
    }
    EXPECT_GE(match.ClientFrames("strike").size(), 1u);
    EXPECT_LE(match.ClientFrames("strike").size(), static_cast<std::size_t>(kShootingTurns));
}

INSTANTIATE_TEST_SUITE_P(Variants, PoolMatchScreenTest, ::testing::Values("classic_regular", "9ballpool_regular"),
                         [](const ::testing::TestParamInfo<const char*>& variant) {
                             return std::string(variant.param[0] == '9' ? "NineBall" : "EightBall");
                         });

}  // namespace
}  // namespace Korvell::Games::Pool::Testing
