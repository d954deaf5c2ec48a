// A whole development run with a screenshot: korvell-devserver with a bot opponent, the
// bot-played korvell-launcher headless and without a display, and the PNG it writes
// checked for what a person must see (the board, the local colour's corner and panel,
// the opponent's panel).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// 0 blue, 1 red, 2 green, 3 yellow, -1 anything else.
int ColourOf(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    const std::uint8_t* p = row + x * 4;
    const int r = p[0], g = p[1], b = p[2];
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx < 80 || (mx - mn) * 10 < mx * 4) {
        return -1;
    }
    if (b == mx && b > r + 60) {
        return 0;
    }
    if (r == mx && g < r * 6 / 10) {
        return 1;
    }
    if (g == mx && r < g * 6 / 10) {
        return 2;
    }
    if (r > 180 && g > 140 && b < 100) {
        return 3;
    }
    return -1;
}

class LauncherScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvell-shot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        fs::remove_all(dir);
    }
    // Starts the development server on a free port with one bot; returns the port.
    int StartServer() {
        const fs::path out = dir / "server.out";
        server = ::fork();
        if (server == 0) {
            const std::string o = out.string();
            std::freopen(o.c_str(), "w", stdout);
            std::freopen((dir / "server.err").string().c_str(), "w", stderr);
            ::execl(KORVELL_DEVSERVER_BIN, KORVELL_DEVSERVER_BIN, "--port", "0", "--bots", "1", "--seed",
                    "11", "--quiet", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 200; ++i) {
            std::smatch m;
            const std::string text = Slurp(out);
            if (std::regex_search(text, m, listening)) {
                return std::stoi(m[1]);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    fs::path dir;
    pid_t server = -1;
};

TEST_F(LauncherScreenshotTest, AHeadlessBotMatchScreenshotShowsTheBoardAndThePlayersPanels) {
    const int port = StartServer();
    ASSERT_GT(port, 0) << Slurp(dir / "server.err");
    std::string config = Slurp(KORVELL_CONFIG_FILE);
    config =
        std::regex_replace(config, std::regex("127\\.0\\.0\\.1:8400"), "127.0.0.1:" + std::to_string(port));
    std::ofstream(dir / "config.json") << config;

    const fs::path shot = dir / "shot.png";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(KORVELL_LAUNCHER_BIN) + " --bot --env dev --config " +
                                (dir / "config.json").string() + " --data-dir " + (dir / "data").string() +
                                " --screenshot " + shot.string() + " --screenshot-at 12 --seconds 12.5 > " +
                                (dir / "client.out").string() + " 2> " + (dir / "client.err").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(dir / "client.err").substr(0, 4000);
    ASSERT_TRUE(fs::exists(shot)) << Slurp(dir / "client.err").substr(0, 4000);

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // The board's four yards: four different colours at the corners just inside its frame.
    const int inset = 30;
    const int top = 480 - 255 + inset;
    const int bottom = 480 + 255 - inset;
    const int corners[4] = {ColourOf(png, inset, bottom), ColourOf(png, inset, top),
                            ColourOf(png, 540 - inset, top), ColourOf(png, 540 - inset, bottom)};
    const std::set<int> distinct(std::begin(corners), std::end(corners));
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(distinct.count(-1), 0u);
    // Each seated player's panel shows a pawn of its colour; the local player's panel is
    // the bottom-left one, matching the bottom-left yard, and the opponent's sits at its own
    // colour's corner. (Panel avatars, view pixels: x 50 or 360, y 805 or 155.)
    auto avatar = [&](int panel) {
        const int x = panel == 0 || panel == 1 ? 50 + 8 : 360 + 8;
        const int y = panel == 0 || panel == 3 ? 805 : 155;
        return ColourOf(png, x, y);
    };
    EXPECT_EQ(avatar(0), corners[0]) << "local panel";
    int opponents = 0;
    for (int i = 1; i < 4; ++i) {
        const int shown = avatar(i);
        EXPECT_TRUE(shown == -1 || shown == corners[i]) << "panel " << i << " shows another colour";
        opponents += shown == corners[i] ? 1 : 0;
    }
    EXPECT_EQ(opponents, 1) << "one opponent at a two-player table";
    SDL_FreeSurface(png);
}

}  // namespace
