// Server frames through a whole headless Ludo table: the real table scene (main-thread
// dispatcher, overlay, board, dice, screen with its popups, sounds, the game manager and
// the seat's bot) built as a launch builds it, the manager initialised with a real-money
// table, and the input played as the frames a socket delivers, one per line ("name#body"),
// through the table's GameListener on the main thread. The engine runs a few frames after
// every frame, long enough for the queue's busy windows to pass, so the dispatched
// game-manager calls, the bot's taps and the screen's routines all run. Nothing may crash,
// hang, leak or hit undefined behaviour, and every record for the host must be JSON.
//
// A line starting with '~' is an event on the client's side instead of a frame:
// "~background" and "~foreground" (the host's app-state notifications), "~wait" (2.4
// seconds of frames). Other '~' lines are ignored.
//
// Every input starts from a fresh match: the engine is reset and the scene rebuilt, and
// at its end the session timers are shut down so that no timer thread outlives it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <boost/json/parse.hpp>

#include "common/host/NativePlatformCommunicator.h"
#include "common/overlay/OverlayMessage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "games/ludo/api/LudoApiManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/game/LudoTableScene.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoLauncher.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ApplicationContainer.h"
#include "games/ludo/session/GameListener.h"
#include "networking/threads/ThreadMonitors.h"
#include "networking/websockets/ConnectionManager.h"
#include "session/channel/GameAttachment.h"
#include "session/timers/SessionTiming.h"

namespace {

using namespace Korvell;
using namespace Korvell::Games::Ludo;

// Two long frames after each server frame: 1.2 s of frame time, so a one-second busy
// window of the queue passes, and the dispatcher (one queued call a frame) and the bot
// both get a frame. Fixed steps are capped at one a frame: the dice still step, and a
// roll the die does not show in time reaches the board after the manager's limit.
constexpr float kFrameSeconds = 0.6f;
constexpr int kFramesAfterFrame = 2;
constexpr int kFramesOfWait = 4;
constexpr int kFixedStepsPerFrame = 1;
constexpr std::size_t kMaxLines = 256;  // an input's frames (the rest is ignored)

std::shared_ptr<Engine::ManualClock>& Clock() {
    static std::shared_ptr<Engine::ManualClock> clock;
    return clock;
}

void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Clock()->Advance(kFrameSeconds);
        Engine::Engine::Instance().Tick(kFrameSeconds);
    }
}

// The table a real-money launch hands the manager (the names the seeds use).
Table MakeTable() {
    Table table;
    table.isRealTable = true;
    table.gameDefinition.gameId = "G1";
    table.gameDefinition.gameType = "speed_regular";
    table.gameDefinition.players = 2;
    table.gameDefinition.player_count = 2;
    table.gameDefinition.authToken = "tok-1";
    table.gamePlayer.playerName = "alice";
    table.gamePlayer.userId = "u1";
    table.gamePlayer.assignedPawnType = "blue";
    table.deviceInfo.deviceId = "d1";
    return table;
}

// A fresh engine with the table scene built and the match started; returns the listener
// a channel of this table would have.
std::shared_ptr<GameListener> StartMatch() {
    Engine::Engine::Instance().Reset();
    Engine::Platform::UseTestDoubles();
    Engine::Application::Reset();
    Clock() = std::make_shared<Engine::ManualClock>();
    Engine::Engine::Instance().SetClock(Clock());
    Engine::Engine::Instance().SetMaxFixedStepsPerFrame(kFixedStepsPerFrame);
    LudoBuildConfig config;
    config.apiURL = "http://rest.test/api/";
    config.socketURL = "ws://127.0.0.1:1/ludo";
    LudoEnvConfig::activeConfig = config;

    Common::OverlayMessage::CreateInScene();
    // The launcher object only receives the scene's references: it stays inactive, so it
    // never starts a launch of its own.
    Engine::GameObject* launcherObject = Engine::GameObject::Create("LudoLauncher");
    launcherObject->SetActive(false);
    auto* launcher = launcherObject->AddComponent<LudoLauncher>();
    LudoTableScene::Options options;
    options.bot = true;  // the seat plays through the table's own inputs
    options.botDelaySeconds = 0.1f;
    LudoTableScene::Build(*launcher, options);
    Step(1);
    auto* manager = LudoGameManager::Instance();
    if (manager == nullptr) {
        std::fprintf(stderr, "fuzz_ludo_table: the scene has no game manager\n");
        std::abort();
    }
    manager->Initialize(MakeTable());  // the check-in is never answered: no socket opens
    Step(1);

    auto attachment = std::make_shared<Session::GameAttachment>();
    attachment->identifier = manager->tableName();
    attachment->gameType = manager->table().gameDefinition.gameType;
    return std::make_shared<GameListener>(attachment, manager->table().gameDefinition);
}

void ClientEvent(std::string_view line) {
    if (line == "~background") {
        Common::NativePlatformCommunicator::applicationStateDidChange(
            Common::NativePlatformCommunicator::DidEnterBackgroundAppState);
    } else if (line == "~foreground") {
        Common::NativePlatformCommunicator::applicationStateDidChange(
            Common::NativePlatformCommunicator::WillEnterForegroundAppState);
    } else if (line == "~wait") {
        Step(kFramesOfWait);
    }
}

void EndMatch() {
    // The session timers the frames started end with the input: no timer thread may run
    // through the leak check or the next input.
    Networking::Websockets::ThreadMonitors::Instance().ShutDownAll();
    Step(2);
    Engine::Engine::Instance().Reset();  // destroys the scene: the manager clears the session
    ApplicationContainer::Instance().ClearGameData();
    Networking::Websockets::ThreadMonitors::Instance().ShutDownAll();
    Networking::Websockets::ConnectionManager::Instance().CloseAllConnections();
    LudoEnvConfig::activeConfig.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One protocol second is 2 ms here: long server clocks end within an input, their
    // ticks stay few against the frames, and a busy window closes in a frame or two.
    Session::SessionTiming::SetSecondMs(2);
    Engine::Logger::SetSink([](Engine::LogType, std::string_view) {});
    // REST calls (check-in, reconnection, reports) are never answered.
    LudoApiManager::Instance().SetTransport([](const std::string&, const std::string&, const auto&, auto, auto) {});
    Common::NativePlatformCommunicator::SetRecordObserver([](const std::string& record, bool) {
        boost::system::error_code error;
        (void)boost::json::parse(record, error);
        if (error) {
            std::fprintf(stderr, "fuzz_ludo_table: a record for the host is not JSON: %.200s\n", record.c_str());
            std::abort();
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto listener = StartMatch();
    std::size_t lines = 0;
    for (std::size_t at = 0; at <= input.size() && lines < kMaxLines; ++lines) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        if (line.empty())
            continue;
        if (line.front() == '~') {
            ClientEvent(line);
            continue;
        }
        listener->ReadMessage(std::string(line));
        Step(kFramesAfterFrame);
    }
    listener.reset();
    EndMatch();
    return 0;
}
