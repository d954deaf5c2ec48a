// The issue report form in a scene with the game manager, over a recording REST
// transport: what reaches the report service, and what the form shows.
#include "games/ludo/api/ReportIssue.h"

#include <gtest/gtest.h>

#include <ostream>

#include <boost/json/parse.hpp>

#include <string>
#include <vector>

#include "engine/support/EngineFixture.h"
#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/session/ApplicationContainer.h"

namespace Korvell::Games::Ludo {
namespace {

// Drives the report form by direct calls and checks the requests it produces. SetUp installs a
// transport that parses each report and stores it in sent with its callbacks unanswered, so a test
// decides when and how the service replies by calling ok or failed itself. The form and the game
// manager are built from the same three-seat table, and ticks move time on for the warning and the
// closing delay. Transport and active configuration are shared beyond one test, so TearDown resets
// both.
struct Sent {
    std::string url;
    boost::json::object body;
    LudoApiManager::Headers headers;
    LudoApiManager::Success ok;
    LudoApiManager::Failure failed;
};

class ReportIssueTest : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LudoBuildConfig config;
        config.apiURL = "http://rest.test/api/";
        config.reportIssueURL = "http://rest.test/report/";
        LudoEnvConfig::activeConfig = config;
        LudoApiManager::Instance().SetTransport([this](const std::string& url, const std::string& body,
                                                       const auto& headers, auto ok, auto failed) {
            // Calls to other addresses are dropped without an answer, which keeps the manager's
            // check-in out of the counts that tests make on sent.
            if (url.find("handHistoryIssue") != std::string::npos)
                sent.push_back({url, boost::json::parse(body).as_object(), headers, ok, failed});
        });
        manager = Engine::GameObject::Create("LudoGameManager")->AddComponent<LudoGameManager>();
        form = Engine::GameObject::Create("ReportIssue")->AddComponent<ReportIssue>();
        // SetIssue takes positions in this list: 0 is "Dice issue", 1 is "Other".
        form->issues = {"Dice issue", "Other"};
        // In seconds; the success test steps 1.1 seconds to get past it.
        form->popUpCloseTimer = 1.0f;
        Table table;
        table.isRealTable = true;
        table.gameDefinition.gameId = "G1";
        table.gameDefinition.gameType = "speed_regular";
        table.gameDefinition.gameName = "Ludo";
        table.gameDefinition.authToken = "tok-7";
        // Matches the first seat, which makes alice the local player. The fraud choices leave her
        // out, so choice 0 is bob and choice 1 is cat.
        table.gamePlayer.playerName = "alice";
        for (const char* name : {"alice", "bob", "cat"}) {
            Seat seat;
            seat.playerName = name;
            table.seats.push_back(seat);
        }
        manager->Initialize(table);  // the check-in stays unanswered
        form->Instanstiate(table);
        form->ShowPopup(true);
        Tick();
    }
    void TearDown() override {
        // Undoes SetUp while the engine is still up: the manager goes first, with a tick after it,
        // then the shared data, and the base fixture last.
        Engine::GameObject::Destroy(&manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        LudoApiManager::Instance().SetTransport({});
        LudoEnvConfig::activeConfig.reset();
        EngineFixture::TearDown();
    }
    // Moves time in frames of 0.05 seconds, so timers count down over many updates as in play.
    // Seconds(1.1f) makes about 22 ticks, and rounding may add one.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Tick(0.05f);
    }
    // at() throws when the key is absent, so a report has to carry the list even when no player is
    // named.
    static std::vector<std::string> Names(const boost::json::object& body) {
        std::vector<std::string> names;
        for (const auto& v : body.at("reported_fraud_players").as_array()) names.emplace_back(v.as_string());
        return names;
    }

    std::vector<Sent> sent;
    LudoGameManager* manager = nullptr;
    ReportIssue* form = nullptr;
};

TEST_F(ReportIssueTest, AValidReportCarriesTheIssueCommentAndTickedPlayersWithTheToken) {
    ASSERT_EQ(form->reportFraud.FraudUsersToggles().size(), 2u) << "every seat but the local one";
    form->SetIssue(0, true);
    form->SetIssue(1, true);  // exclusive: the last one chosen wins
    form->OnCommentChanged("dice stuck");
    form->reportFraud.SetReportFraudToggle(true);
    // Ticks cat, the second seat left after alice is taken out.
    form->reportFraud.SetChoice(1, true);
    form->OnSubmitButton();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, "http://rest.test/report/handHistoryIssue");
    EXPECT_EQ(sent[0].body.at("issue_type").as_string(), "Other");
    EXPECT_EQ(sent[0].body.at("comments").as_string(), "dice stuck");
    EXPECT_EQ(Names(sent[0].body), std::vector<std::string>{"cat"});
    EXPECT_EQ(sent[0].body.at("user_id").as_string(), "alice");
    EXPECT_EQ(sent[0].headers, (LudoApiManager::Headers{{"Authorization", "tok-7"}}));
    // The request is still unanswered here, and the button stays disabled so the same report can't
    // be sent twice.
    EXPECT_FALSE(form->submitInteractable());

    // Success changes the button text at once, while the form closes only after popUpCloseTimer.
    // Closing also restores the button for the next report.
    sent[0].ok("{}");
    EXPECT_EQ(form->submitText(), "Submitted");
    Seconds(1.1f);
    EXPECT_FALSE(form->shown());
    EXPECT_EQ(form->submitText(), "Submit");
    EXPECT_TRUE(form->submitInteractable());
}

TEST_F(ReportIssueTest, WithTheFraudSwitchOffNoNamesAreSentEvenIfTickedBefore) {
    form->reportFraud.SetReportFraudToggle(true);
    form->reportFraud.SetChoice(0, true);
    // Bob was ticked while the switch was on; what counts is the switch at the time of submitting,
    // so the list goes out empty.
    form->reportFraud.SetReportFraudToggle(false);
    EXPECT_FALSE(form->reportFraud.selectButtonShown());
    form->SetIssue(0, true);
    form->OnCommentChanged("ok");
    form->OnSubmitButton();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(Names(sent[0].body).empty());
}

TEST_F(ReportIssueTest, SubmittingAgainAfterAFailureDoesNotRepeatNames) {
    form->reportFraud.SetReportFraudToggle(true);
    form->reportFraud.SetChoice(0, true);
    form->SetIssue(0, true);
    form->OnCommentChanged("twice");
    form->OnSubmitButton();
    ASSERT_EQ(sent.size(), 1u);
    // A failure leaves the form filled in and the button enabled, so the second submit needs no
    // new input. The names must be gathered afresh for each submit: reusing the earlier list would
    // give bob twice.
    sent[0].failed("HTTP 502");
    EXPECT_EQ(form->warningText(), "Submit Issue Failed");
    EXPECT_TRUE(form->submitInteractable());
    form->OnSubmitButton();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Names(sent[1].body), std::vector<std::string>{"bob"});
}

// One incomplete form: issue says whether the first issue gets chosen, and warning is the exact
// text expected. An empty warning still means the warning is shown, just without text.
struct Invalid {
    const char* name;
    bool issue;
    const char* comment;
    const char* warning;
};
// Names the case in test listings.
void PrintTo(const Invalid& c, std::ostream* os) {
    *os << c.name;
}

class ReportIssueInvalidTest : public ReportIssueTest, public ::testing::WithParamInterface<Invalid> {};

TEST_P(ReportIssueInvalidTest, AnIncompleteFormWarnsForTwoSecondsAndSendsNothing) {
    // The case without an issue has a usable comment, so each case breaks one rule only. A single
    // character is refused, while the two-letter "ok" in an earlier test is accepted.
    if (GetParam().issue)
        form->SetIssue(0, true);
    form->OnCommentChanged(GetParam().comment);
    form->OnSubmitButton();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(form->warningShown());
    EXPECT_EQ(form->warningText(), GetParam().warning);
    // Just past the two seconds; the check is that the warning has gone by then, not the exact
    // moment it goes.
    Seconds(2.1f);
    EXPECT_FALSE(form->warningShown());
}

INSTANTIATE_TEST_SUITE_P(Forms, ReportIssueInvalidTest,
                         ::testing::Values(Invalid{"noIssue", false, "fine text", "Select A Valid Issue"},
                                           Invalid{"blankComment", true, "   ", "Enter a valid Comment"},
                                           Invalid{"oneCharacter", true, "x", ""}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReportIssueTest, ClosingWhileTypingIsRefusedAndACancelledKeyboardKeepsTheComment) {
    form->OnCommentChanged("first words");
    form->SetKeyboardVisible(true);
    // ShowPopup returns false when it refuses, and the form stays open.
    EXPECT_FALSE(form->ShowPopup(false));
    EXPECT_TRUE(form->shown());
    // Cancelling arrives as two calls, an empty change and then the cancel itself, so the form
    // must still know the text from before the change in order to restore it.
    form->OnCommentChanged("");  // the cancelling change
    form->OnKeyboardCancelled();
    EXPECT_EQ(form->comment(), "first words");
    // The same call succeeds now, because the cancel also ended the typing state that blocked it.
    EXPECT_TRUE(form->ShowPopup(false));
    EXPECT_FALSE(form->shown());
    EXPECT_EQ(form->comment(), "") << "closing resets the form";
}

}  // namespace
}  // namespace Korvell::Games::Ludo
