// A whole Carrom match in one process against the development server's bot, on the table
// as the Carrom scene builds it (camera, board, screen, game manager). The local player
// strikes its first turn with the mouse (press on the striker, pull back, release, through
// the camera's mapping) and then lets its turns run out, so the match ends by the skip
// rule. Every frame the screen's model is sampled (info line, panels, timers, buttons,
// the round popups of best of three, the freestyle rule panel, the result) and checked
// against what the player must see; once, mid-match, the frame is
// drawn offscreen and the board, the coins, the striker and both panels are read back
// from the PNG. One protocol second is kSecondMs of real time on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/dispatch/MainThreadDispatcher.h"
#include "common/launch/BaseTable.h"
#include "devserver/server/ServerOptions.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/View.h"
#include "engine/view/ViewTestSupport.h"
#include "engine/view/art/GameArt.h"
#include "games/carrom/board/BoardManager.h"
#include "games/carrom/board/CarromCoin.h"
#include "games/carrom/game/GameManager.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/launcher/CarromScene.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/striker/CarromStriker.h"
#include "games/carrom/ui/popups/BoXGameStartTimerPopup.h"
#include "games/carrom/ui/popups/BoXStatusDialog.h"
#include "games/carrom/ui/screen/GamePlayUIManager.h"
#include "games/carrom/ui/screen/GameplayUserDetails.h"
#include "games/carrom/view/CarromSpriteArt.h"
#include "games/support/InProcessMatch.h"

namespace Korvell::Games::Carrom {
namespace {

using View::Testing::Png;
using View::Testing::Rgb;

constexpr int kSecondMs = 50;  // real milliseconds per protocol second
constexpr int kTurnSeconds = 8;
constexpr const char* kPlayer = "asha";

bool Shown(const Engine::GameObject* o) {
    return o != nullptr && o->activeInHierarchy();
}
template <class T>
bool Shown(const T* c) {
    return c != nullptr && c->gameObject().activeInHierarchy();
}
std::string TextOf(const Engine::Text* t) {
    return Shown(t) ? t->text : std::string();
}

// What one panel shows in one frame.
struct PanelView {
    std::string name;
    std::string score;
    bool timerShown = false;
    std::string timer;
};

// What the screen shows in one frame.
struct ScreenView {
    std::string info;
    bool settingsShown = false;
    bool winShown = false;
    bool loseShown = false;
    PanelView local, opponent;
};

PanelView PanelOf(const GameplayUserDetails* panel) {
    return {TextOf(panel->playerNameLbl), TextOf(panel->scoreLbl), Shown(panel->turnTimerLbl),
            TextOf(panel->turnTimerLbl)};
}

// The info line shows only the screen's own texts and the server's turn messages.
bool IsKnownInfo(const std::string& text) {
    static const std::regex known(
        "|LOADING\\.\\.\\.|Your opponent should join in \\d+ seconds|Opponent Failed To Join|"
        "The Game is starting in \\d+ Seconds\\.|You are breaking, good luck!|"
        "WARNING!\nYou will lose the game if you miss (2 more turns|1 more turn)\\.|"
        "You lost as you skipped 3 turns|Opponent skipped (1 turn|2 turns)\\.|You won as opponent skipped 3 turns|"
        "Foul: the striker was pocketed|Turn skipped");
    return std::regex_match(text, known);
}

// One kind of match and what its screen shows beyond the classic table's.
struct MatchKind {
    const char* gameType;
    bool rounds;     // the round-start popup and the round status dialog
    bool freestyle;  // the rule panel during the countdown
};
void PrintTo(const MatchKind& kind, std::ostream* out) {
    *out << kind.gameType;
}

class CarromMatchScreenTest : public Engine::Testing::EngineFixture, public ::testing::WithParamInterface<MatchKind> {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DevServer::ServerOptions options;
        options.seed = 7;
        options.bots = 1;
        options.startTime = 3;
        options.turnTime = kTurnSeconds;
        options.botDelay = 1;
        std::string error;
        ASSERT_TRUE(match.Start(options, &error)) << error;
        CarromBuildConfig config;
        config.apiURL = "http://" + match.Base() + "/api/";
        config.socketURL = "ws://" + match.Base() + "/carrom";
        CarromEnvConfig::activeConfig = config;
        Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>("carrom");

        Engine::Platform::screen().SetSize(1080, 1920);
        View::GameArt::Use(CarromSpriteArt::Shared());
        Common::MainThreadDispatcher::CreateInScene();
        table = CarromScene::BuildTable();
        Tick();
    }
    void TearDown() override {
        match.Stop();
        Engine::GameObject::Destroy(&table.manager->gameObject());
        Tick();
        ApplicationContainer::Instance().ClearGameData();
        CarromEnvConfig::activeConfig.reset();
        Common::BaseTable::config.reset();
        View::GameArt::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove(shotPath, ec);
        EngineFixture::TearDown();
    }

    ScreenView Sample() const {
        const GamePlayUIManager* ui = table.screen;
        ScreenView v;
        v.info = ui->infoText();
        v.settingsShown = Shown(ui->SettingsButton);
        v.winShown = Shown(ui->winText);
        v.loseShown = Shown(ui->loseText);
        v.local = PanelOf(ui->localPlayerUIDetails);
        v.opponent = PanelOf(ui->opponentPlayerUIDetails);
        return v;
    }

    // The player's strike: press on the striker, pull straight back towards the player's
    // own edge of the screen over a few frames, release. Screen pixels, lower-left origin.
    void StrikeWithTheMouse() {
        const Engine::Camera* camera = Engine::Camera::main();
        const Engine::Vector3 at = camera->WorldToScreenPoint(table.board.striker->transform().position());
        Engine::Input::InjectPointerDown(0, {at.x, at.y});
        Tick(0.02f);
        for (int step = 1; step <= 5; ++step) {
            Engine::Input::InjectPointerMove(0, {at.x, at.y - 30.0f * static_cast<float>(step)});
            Tick(0.02f);
        }
        Engine::Input::InjectPointerUp(0, {at.x, at.y - 150.0f});
        Tick(0.02f);
    }

    // Draws the frame offscreen at 540 × 960 and reads it back.
    std::unique_ptr<Png> Shoot() {
        View::ViewConfig config;
        config.width = 540;
        config.height = 960;
        std::string error;
        auto view = View::View::Open(View::View::Mode::Offscreen, config, &error);
        EXPECT_NE(view, nullptr) << error;
        if (view == nullptr) {
            return nullptr;
        }
        shotPath = View::Testing::TempPng("carrom_match_screen");
        EXPECT_TRUE(view->SaveScreenshot(shotPath, &error)) << error;
        return std::make_unique<Png>(shotPath);
    }
    Rgb AtWorld(const Png& png, Engine::Vector3 world) const {
        return png.At(View::Testing::WorldToView(world, png.width(), png.height()));
    }
    // A UI element's centre, offset by `dx` device pixels to the right.
    Rgb AtUi(const Png& png, const Engine::RectTransform* rect, float dx = 0) const {
        const Engine::Vector2 c = rect->ScreenRect().center();
        return png.At(Engine::Vector2{(c.x + dx) * png.width() / 1080.0f, (1920.0f - c.y) * png.height() / 1920.0f});
    }
    // A coin of `type` on the board, clear of the striker and of the other coins' edges.
    const CarromCoin* FreeCoin(CoinType type) const {
        const auto striker = table.board.striker->transform().position();
        for (const CarromCoin* coin : table.board.board->coins) {
            const auto p = coin->transform().position();
            if (coin->type != type || coin->isPocketed || (p - striker).magnitude() < 0.5f) {
                continue;
            }
            return coin;
        }
        return nullptr;
    }

    // A point of bare board surface: away from every coin and the striker.
    Engine::Vector3 WoodPoint() const {
        const Engine::Vector3 candidates[] = {{1.5f, 1.0f, 0}, {-1.5f, 1.0f, 0}, {1.5f, -1.0f, 0}, {-1.5f, -1.0f, 0},
                                              {2.6f, 0.0f, 0}, {-2.6f, 0.0f, 0}};
        for (const auto& c : candidates) {
            bool clear = (table.board.striker->transform().position() - c).magnitude() > 0.45f;
            for (const CarromCoin* coin : table.board.board->coins) {
                clear = clear && (coin->isPocketed || (coin->transform().position() - c).magnitude() > 0.4f);
            }
            if (clear) return c;
        }
        return candidates[0];
    }

    Testing::InProcessMatch match{kSecondMs};
    CarromTable table;
    std::string shotPath;
};

TEST_P(CarromMatchScreenTest, TheScreenTellsTheMatchFrameByFrameUntilTheResult) {
    const MatchKind kind = GetParam();
    Table launch;
    launch.isRealTable = true;
    launch.gameDefinition.gameId = "M-screen";
    launch.gameDefinition.gameType = kind.gameType;
    launch.gameDefinition.authToken = "tok-screen";
    launch.gameDefinition.winAmount = 3;
    launch.gamePlayer.playerName = kPlayer;
    launch.gamePlayer.userId = "u-1";
    table.manager->Initialize(launch);

    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) {
        if (problems.size() < 12) problems.push_back(what);
    };
    std::vector<std::string> warnings;  // the skip warnings, in order
    bool started = false;
    bool statusSeen = false;
    bool roundPopupSeen = false;
    bool rulesSeen = false;
    static const std::regex roundText("Round [1-3] of 3");
    bool struck = false;
    bool shot = false;
    int frames = 0;
    // Read back from the picture when it is taken (the pieces keep moving).
    struct Picture {
        bool ok = false;
        Rgb wood, white, black, striker, localPanel, opponentPanel, localCoin;
        bool localIsWhite = true;
        float strikerViewY = 0;
    } picture;

    match.PumpUntilRecord("result", 90, [&] {
        ++frames;
        const Table& now = table.manager->table();
        const ScreenView v = Sample();
        if (!IsKnownInfo(v.info)) problem("info line \"" + v.info + "\"");
        if (!warnings.empty() && warnings.back() == v.info) {
        } else if (v.info.starts_with("WARNING!") || v.info.starts_with("You lost")) {
            warnings.push_back(v.info);
        }
        started = started || now.gameStarted;
        const GamePlayUIManager* ui = table.screen;
        if (Shown(ui->boXStatusDialog)) {
            statusSeen = true;
            const std::string title = ui->boXStatusDialog->titleLbl->text;
            if (title != "YOU WON" && title != "YOU LOST") problem("status title \"" + title + "\"");
            if (!std::regex_match(ui->boXStatusDialog->timerMsgLbl->text, std::regex("Round [23] of 3 starts in "))) {
                problem("status round \"" + ui->boXStatusDialog->timerMsgLbl->text + "\"");
            }
        }
        if (ui->boXGameStartTimerPopup->isActive) {
            roundPopupSeen = true;
            if (!std::regex_match(ui->boXGameStartTimerPopup->roundText->text, roundText)) {
                problem("round popup \"" + ui->boXGameStartTimerPopup->roundText->text + "\"");
            }
        }
        if (Shown(ui->freestyleRulePanel)) {
            rulesSeen = true;
            if (now.gameStarted && now.IsSelf(now.activePlayer)) problem("the rule panel covers an own turn");
            if (!ui->whiteValueText->text.starts_with("+")) problem("white value \"" + ui->whiteValueText->text + "\"");
        }
        if (now.gameStarted && !v.winShown && !v.loseShown && !Shown(ui->boXStatusDialog)) {
            if (v.local.name != kPlayer) problem("local panel names \"" + v.local.name + "\"");
            if (v.opponent.name != "bot1") problem("opponent panel names \"" + v.opponent.name + "\"");
            if (!v.settingsShown) problem("no settings button during play");
            for (const PanelView* p : {&v.local, &v.opponent}) {
                if (p->score.empty() || !std::all_of(p->score.begin(), p->score.end(), ::isdigit)) {
                    problem("score \"" + p->score + "\"");
                }
            }
            if (v.local.timerShown && v.opponent.timerShown) problem("both timers run");
            const bool ownTurn = now.IsSelf(now.activePlayer);
            if ((ownTurn && v.opponent.timerShown) || (!ownTurn && v.local.timerShown)) {
                problem("the timer runs on the waiting player's panel (turn " + std::to_string(now.turnId) + ")");
            }
            for (const PanelView* p : {&v.local, &v.opponent}) {
                if (p->timerShown && std::stoi(p->timer) > kTurnSeconds) problem("timer " + p->timer);
            }
        }
        // The first own turn: strike with the mouse once the striker takes input.
        if (now.gameStarted && now.IsSelf(now.activePlayer) && !struck && table.board.striker->isActiveInput &&
            !table.board.striker->isAnimatable) {
            struck = true;
            StrikeWithTheMouse();
        }
        // Mid-match (a later own turn, its timer running): one picture.
        if (!shot && now.gameStarted && now.turnId >= 2 && now.IsSelf(now.activePlayer) && v.local.timerShown) {
            shot = true;
            if (const auto png = Shoot(); png && png->ok()) {
                picture.ok = true;
                const CarromCoin* white = FreeCoin(CoinType::White);
                const CarromCoin* black = FreeCoin(CoinType::Black);
                if (white != nullptr) picture.white = AtWorld(*png, white->transform().position());
                if (black != nullptr) picture.black = AtWorld(*png, black->transform().position());
                const auto striker = table.board.striker->transform().position();
                // Beside the centre, where the aim arrow's tip sits while the pull is zero.
                picture.striker = AtWorld(*png, striker + Engine::Vector3{0.12f, 0, 0});
                picture.strikerViewY = View::Testing::WorldToView(striker, png->width(), png->height()).y;
                picture.wood = AtWorld(*png, WoodPoint());
                picture.localPanel = AtUi(*png, ui->localPlayerUIDetails->GetComponent<Engine::RectTransform>());
                picture.opponentPanel =
                    AtUi(*png, ui->opponentPlayerUIDetails->GetComponent<Engine::RectTransform>());
                picture.localCoin = AtUi(*png, ui->localPlayerUIDetails->scoreCarromMen->GetComponent<Engine::RectTransform>());
                picture.localIsWhite = now.gamePlayer.assignedCoinType == CoinType::White;
            }
        }
    });
    for (const std::string& p : problems) ADD_FAILURE() << p;
    ASSERT_TRUE(match.RecordOfType("result").has_value()) << "no result within the bound, " << frames << " frames";
    EXPECT_TRUE(started);
    // The skip rule ends a best-of-three match in its first round: no round status then.
    EXPECT_EQ(roundPopupSeen, kind.rounds);
    EXPECT_FALSE(statusSeen && !kind.rounds);
    EXPECT_EQ(rulesSeen, kind.freestyle);

    // The mouse strike went out: one strike, the other own turns ran out.
    EXPECT_TRUE(struck);
    EXPECT_EQ(match.ClientFrames("strike").size(), 1u);

    // Three skipped turns, warned in order, lose the match.
    const std::vector<std::string> expected{"WARNING!\nYou will lose the game if you miss 2 more turns.",
                                            "WARNING!\nYou will lose the game if you miss 1 more turn."};
    ASSERT_GE(warnings.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(warnings.begin(), warnings.begin() + 2), expected);
    match.PumpUntil([&] { return Sample().loseShown; }, 5);
    const ScreenView end = Sample();
    EXPECT_TRUE(end.loseShown);
    EXPECT_FALSE(end.winShown);
    EXPECT_FALSE(end.settingsShown);
    EXPECT_FALSE(end.local.timerShown || end.opponent.timerShown);

    // The picture: the board's wood, a white and a black coin, the striker, both panels
    // in their panel colour, and the local coin colour on the local panel.
    ASSERT_TRUE(shot);
    ASSERT_TRUE(picture.ok);
    EXPECT_GT(picture.wood.r, picture.wood.b + 60) << "board surface";
    EXPECT_GT(picture.white.Brightness(), 190) << "white coin";
    EXPECT_LT(picture.black.Brightness(), 60) << "black coin";
    // The striker in its own blue, or in its red tint while it overlaps a coin.
    const bool blue = picture.striker.b > picture.striker.r + 60;
    const bool blocked = picture.striker.r > 150 && picture.striker.g < 130;
    EXPECT_TRUE(blue || blocked) << "striker " << picture.striker.r << "," << picture.striker.g << ","
                                 << picture.striker.b;
    EXPECT_GT(picture.strikerViewY, 480.0f) << "the local striker in the lower half";
    for (const Rgb& panel : {picture.localPanel, picture.opponentPanel}) {
        EXPECT_NEAR(panel.r, 30, 12);
        EXPECT_NEAR(panel.g, 38, 12);
        EXPECT_NEAR(panel.b, 58, 12);
    }
    if (kind.freestyle) {
        // Freestyle panels show points, not a coin colour.
    } else if (picture.localIsWhite) {
        EXPECT_GT(picture.localCoin.Brightness(), 180) << "the local panel shows white";
    } else {
        EXPECT_LT(picture.localCoin.Brightness(), 70) << "the local panel shows black";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarromMatchScreenTest,
                         ::testing::Values(MatchKind{"classic_regular", false, false},
                                           MatchKind{"classic_bo3", true, false},
                                           MatchKind{"freestyle_regular", false, true}),
                         [](const ::testing::TestParamInfo<MatchKind>& kind) {
                             return std::string(kind.param.gameType);
                         });

}  // namespace
}  // namespace Korvell::Games::Carrom
