// The development panel: what it takes from the launch record, what each button logs
// and what reaches the host (the practice completion once, the close, the result).
#include "games/pool/practice/DummyUIHandler.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/DataFromPlatform.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvell::Games::Pool::DummyScripts {
namespace {

// Holds a panel that has already been started with a launch record, and collects each message for
// the host as a JSON string in host.
class DummyUIHandlerTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Registered before the panel exists, so nothing it sends can be missed.
        Common::NativePlatformCommunicator::SetRecordObserver(
            [this](const std::string& json, bool) { host.push_back(json); });
        overlay = Common::OverlayMessage::CreateInScene();
        panel = DummyUIHandler::CreateUnder(nullptr);
        Common::DataFromPlatform data;
        // The id contains a double quote on purpose: it would break the JSON if it were pasted in
        // unescaped.
        data.poolID = R"(p"7)";
        data.game_type = "classic";
        data.game_variant = "regular";
        data.game_name = "pool";
        panel->StartGame(data);
        Tick();
    }
    void TearDown() override {
        // The observer captures this fixture, so it is removed before the fixture is destroyed.
        Common::NativePlatformCommunicator::Reset();
        EngineFixture::TearDown();
    }
    void Seconds(float s) {
        // Advances in frames of 0.02 s, about 45 for 0.9 s. Rounding in the float sum can add a
        // frame, so the tests stay clear of the exact delay.
        for (float t = 0; t < s; t += 0.02f) {
            Tick(0.02f);
        }
    }

    std::vector<std::string> host;
    Common::OverlayMessage* overlay = nullptr;
    DummyUIHandler* panel = nullptr;
};

TEST_F(DummyUIHandlerTest, StartGameKeepsTheLaunchAndOffersOnlyThePracticeCompletion) {
    EXPECT_EQ(panel->PoolID, R"(p"7)");
    EXPECT_EQ(panel->gameType, "classic");
    EXPECT_EQ(panel->gameVariant, "regular");
    EXPECT_EQ(panel->gameName, "pool");
    EXPECT_TRUE(panel->PracticeCompletedButton->gameObject().activeSelf());
    // These buttons exist but start out hidden; the practice completion is the one button on
    // offer.
    for (Engine::Button* b : {panel->LeaveButton, panel->ResultButton, panel->MoveCueButton, panel->StrikeButton,
                              panel->SubmitTurnButton}) {
        EXPECT_FALSE(b->gameObject().activeSelf()) << b->gameObject().name();
    }
    EXPECT_EQ(panel->playerTimer->fillAmount(), 0.0f);
    EXPECT_EQ(panel->opponentTimer->fillAmount(), 0.0f);
}

TEST_F(DummyUIHandlerTest, TheLoggingButtonsAppendTheirLineAndSendNothing) {
    panel->OnMoveCueButton();
    panel->OnStrikeButton();
    panel->OnSubmitTurnButton();
    EXPECT_EQ(panel->logsText->text, "\nOnMoveCueButton\nOnStrikeButton\nOnSubmitTurnButton");
    // The messages of other buttons go out after a delay, so checking at once would prove nothing.
    Seconds(1.0f);
    EXPECT_TRUE(host.empty());
}

TEST_F(DummyUIHandlerTest, ThePracticeCompletionCarriesThePoolIdAndGoesOnceAfterASecond) {
    ASSERT_TRUE(panel->PracticeCompletedButton->Click());
    // A second click within the delay is accepted and logged, but must not lead to a second
    // message.
    ASSERT_TRUE(panel->PracticeCompletedButton->Click());
    Seconds(0.9f);
    EXPECT_TRUE(host.empty());
    // 0.9 + 0.3 = 1.2 s in total, past the one-second delay. Had each click sent its own message,
    // both would be here by now.
    Seconds(0.3f);
    ASSERT_EQ(host.size(), 1u);
    // The id's quote stays inside its string.
    const auto record = boost::json::parse(host[0]).as_object();
    EXPECT_EQ(record.at("type").as_string(), "practiceCompleted");
    EXPECT_EQ(record.at("data").at("poolId").as_string(), R"(p"7)");
    EXPECT_TRUE(record.at("data").at("isPracticeCompleted").as_bool());
    EXPECT_EQ(panel->logsText->text, "\nOnClosePracticeButton\nOnClosePracticeButton");
}

TEST_F(DummyUIHandlerTest, LeavingShowsTheOverlayAndSendsThePlainCloseAfterASecond) {
    panel->OnLeaveTableButton();
    // The overlay appears at once, while the message to the host waits for the delay.
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_EQ(overlay->MessageLbl->text, "Leaving...");
    Seconds(0.9f);
    EXPECT_TRUE(host.empty());
    Seconds(0.3f);
    ASSERT_EQ(host.size(), 1u);
    // Compared as a whole string, since the close carries a type and no data.
    EXPECT_EQ(host[0], R"({"type":"closeClient"})");
}

TEST_F(DummyUIHandlerTest, TheSimulatedResultGoesAfterThreeSecondsAndIsLogged) {
    panel->OnSimulateResultButton();
    // The delay is bracketed: nothing after 2.9 s, one message after 3.1 s.
    Seconds(2.9f);
    EXPECT_TRUE(host.empty());
    Seconds(0.2f);
    ASSERT_EQ(host.size(), 1u);
    // The log must contain the very text that was sent, not a summary of it.
    EXPECT_NE(panel->logsText->text.find(host[0]), std::string::npos);
    const auto record = boost::json::parse(host[0]).as_object();
    EXPECT_EQ(record.at("type").as_string(), "result");
    const auto& data = record.at("data").as_object();
    EXPECT_EQ(data.at("win_reason").as_string(), "FULL_SCORE");
    EXPECT_EQ(data.at("game_name").as_string(), "pool");
    const auto& users = data.at("users").as_array();
    ASSERT_EQ(users.size(), 2u);
    const char* ranks[] = {"1", "2"};
    const char* statuses[] = {"W", "L"};
    for (std::size_t i = 0; i < 2; ++i) {
        // Both users have the same score, so rank and status alone tell winner from loser. All of
        // these values travel as strings, numbers included.
        EXPECT_EQ(users[i].at("score").as_string(), "10");
        EXPECT_EQ(users[i].at("rank").as_string(), ranks[i]);
        EXPECT_EQ(users[i].at("status").as_string(), statuses[i]);
        EXPECT_EQ(users[i].at("pic_url").as_string(), "");
    }
}

TEST_F(DummyUIHandlerTest, ASecondPanelReplacesTheFirst) {
    // A weak reference, because the first panel is destroyed here and the raw panel pointer cannot
    // tell that it is gone.
    Engine::WeakRef<DummyUIHandler> first(panel);
    DummyUIHandler* second = DummyUIHandler::CreateUnder(nullptr);
    // Gives the engine a frame to complete the replacement before both panels are checked.
    Tick();
    EXPECT_EQ(DummyUIHandler::Instance(), second);
    EXPECT_EQ(first.get(), nullptr);
}

}  // namespace
}  // namespace Korvell::Games::Pool::DummyScripts
