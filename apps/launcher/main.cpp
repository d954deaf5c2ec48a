// korvell-launcher: the development host. It stands in for the platform's app: builds a
// launch record from options (as the development form does) or hands over a record file
// verbatim, forwards app-state notifications on a schedule, and writes every record the
// module sends to the host log.
#include "LauncherOptions.h"
#include "LauncherReplay.h"
#include "common/extensions/StringExtensions.h"
#include "LauncherView.h"
#include "common/json/JsonRecord.h"
#include "common/launch/DataFromPlatform.h"
#include "common/launch/GameCatalogue.h"
#include "common/launch/Launcher.h"
#include "host/HostModule.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

using Korvell::Apps::LauncherOptions;

std::atomic<Korvell::Host::HostModule*> gModule{nullptr};

extern "C" void OnSignal(int) {
    if (auto* m = gModule.load()) {
        m->RequestStop();
    }
}

// One JSON object a line: the record itself when it reached the host, or
// {"record":...,"delivered":false} when it was only logged.
class HostLog {
  public:
    explicit HostLog(const std::optional<std::string>& target) {
        if (!target) {
            return;
        }
        if (*target == "-") {
            out_ = &std::cout;
        } else {
            file_.open(*target, std::ios::trunc);
            out_ = file_.is_open() ? &file_ : nullptr;
        }
    }
    bool ok(const std::optional<std::string>& target) const { return !target || out_ != nullptr; }

    void Write(std::string_view json, bool delivered) {
        if (out_ == nullptr) {
            return;
        }
        boost::system::error_code ec;
        boost::json::value record = boost::json::parse(json, ec);
        if (ec) {
            record = boost::json::string(json);  // keep what was sent, as text
        }
        if (delivered) {
            *out_ << boost::json::serialize(record) << '\n';
        } else {
            boost::json::object line;
            line["record"] = record;
            line["delivered"] = false;
            *out_ << boost::json::serialize(line) << '\n';
        }
        out_->flush();
    }

  private:
    std::ofstream file_;
    std::ostream* out_ = nullptr;
};

// The package this build made for the game, when it is there.
std::string DefaultContentPackage(const std::string& gameName) {
    const std::filesystem::path package = std::filesystem::path(KORVELL_CONTENT_DIR) /
                                          (Korvell::Common::StringExtensions::ToLowerAscii(gameName) + ".kvpk");
    std::error_code ec;
    return std::filesystem::is_regular_file(package, ec) ? package.string() : std::string();
}

// A reason on one line of the standard error.
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return line;
}

// The launched game: the launch record's `game_name` when a record is handed over (none
// when the record cannot be read: the module then logs it), else the form's game. A
// game this build does not link is refused with the reason in `refusal`.
const Korvell::Common::GameEntry* LaunchedGame(const LauncherOptions& options, const std::string& launchRecord,
                                               std::string* refusal) {
    using Korvell::Common::GameCatalogue;
    std::string name;
    if (options.launchRecordFile) {
        const auto record = Korvell::Common::Json::Read<Korvell::Common::DataFromPlatform>(launchRecord);
        if (!record) {
            return nullptr;
        }
        name = record->game_name;
    } else {
        name = options.game.value_or(Korvell::Common::StandAloneLauncher::Restore().gameName);
    }
    const Korvell::Common::GameEntry* game = GameCatalogue::Find(name);
    if (game == nullptr) {
        *refusal = (options.launchRecordFile ? "the launch record names the game \"" : "the game \"") + name +
                   "\", which this build does not link (linked: " + GameCatalogue::NamesText() + ")";
    }
    return game;
}

bool IsFinal(std::string_view json) {
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(json, ec);
    if (ec || !v.is_object()) {
        return false;
    }
    const auto* type = v.get_object().if_contains("type");
    if (type == nullptr || !type->is_string()) {
        return false;
    }
    const std::string_view t = type->get_string();
    return t == "result" || t == "closeClient" || t == "practiceCompleted" || t == "assetBundleError";
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = LauncherOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "korvell-launcher: %s\n%s", error.c_str(), LauncherOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(LauncherOptions::Usage(), stdout);
        return 0;
    }
    // A replay launches as the recording did, against its loopback stand-in.
    std::unique_ptr<Korvell::Apps::LauncherReplay> replay;
    if (options->replayFile) {
        replay = Korvell::Apps::LauncherReplay::Prepare(*options, &error);
        if (!replay) {
            std::fprintf(stderr, "korvell-launcher: cannot replay %s: %s\n", options->replayFile->c_str(),
                         OneLine(error).c_str());
            return 2;
        }
        *options = replay->options();
    }
    std::string launchRecord;
    if (options->launchRecordFile) {
        std::ifstream in(*options->launchRecordFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "korvell-launcher: cannot read the launch record %s\n",
                         options->launchRecordFile->c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        launchRecord = text.str();
    }
    HostLog hostLog(options->hostLog);
    if (!hostLog.ok(options->hostLog)) {
        std::fprintf(stderr, "korvell-launcher: cannot open the host log %s\n", options->hostLog->c_str());
        return 2;
    }

    Korvell::Host::HostModule::Options moduleOptions;
    moduleOptions.dataDir = options->dataDir.value_or("");
    moduleOptions.sceneContentPath = options->configFile.value_or("");
    auto module = Korvell::Host::HostModule::Create(moduleOptions, &error);
    if (!module) {
        std::fprintf(stderr, "korvell-launcher: %s\n", error.c_str());
        return options->configFile ? 2 : 1;
    }
    gModule.store(module.get());
    if (options->recordFile && !module->StartRecording(*options->recordFile, options->recordRing.value_or(0), &error)) {
        std::fprintf(stderr, "korvell-launcher: %s\n", error.c_str());
        return 2;
    }
    if (replay) {
        replay->Install(*module);
    }
    std::string notLinked;
    const Korvell::Common::GameEntry* game = LaunchedGame(*options, launchRecord, &notLinked);
    if (!notLinked.empty()) {
        std::fprintf(stderr, "korvell-launcher: %s\n", notLinked.c_str());
        return 2;
    }
    if (options->bot && game != nullptr) {
        if (!game->installBots) {
            std::fprintf(stderr, "korvell-launcher: the game %s has no bots\n", game->name.c_str());
            return 2;
        }
        game->installBots({options->botIdle, options->botLeave.value_or(-1)});
        Korvell::Host::HostModule::NoteBots(game->name, options->botIdle, options->botLeave.value_or(-1));
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    double finalAt = -1;
    double now = 0;
    // The host method writes what reached the host; the monitor adds what did not.
    module->SetHostMethod([&](std::string_view json) { hostLog.Write(json, true); });
    // An unreadable launch record ends nothing by itself (the module logs it and sends
    // nothing); a host that exits on a final record exits on it too, with status 2.
    std::string unreadable;
    module->SetUnreadableRecordMonitor([&](std::string_view reason) {
        if (options->exitOnFinal && unreadable.empty()) {
            unreadable = reason.empty() ? std::string("unknown reason") : std::string(reason);
            module->RequestStop();
        }
    });
    module->SetRecordMonitor([&](std::string_view json, bool delivered) {
        if (replay) {
            replay->ObserveHostRecord(json);
        }
        if (!delivered) {
            hostLog.Write(json, false);
        }
        // A practice has nothing after its completion record: the host closes the module
        // then, and so does this stand-in.
        const bool exitOnFinal = options->exitOnFinal || options->practice;
        if (exitOnFinal && finalAt < 0 && IsFinal(json)) {
            finalAt = now;
        }
    });

    if (options->launchRecordFile) {
        module->CallFromPlatform(launchRecord);
    } else {
        auto choices = Korvell::Common::StandAloneLauncher::Restore();
        choices.gameName = options->game.value_or(choices.gameName);
        // A variant given is used as it stands; a stored one only where the game offers it.
        choices.gameVariant = options->variant.value_or(
            Korvell::Common::StandAloneLauncher::VariantFor(choices.gameName, choices.gameVariant));
        choices.playerMode = options->players.value_or(choices.playerMode);
        choices.playerName = options->name.value_or(choices.playerName);
        if (choices.playerName.empty()) {
            choices.playerName = Korvell::Common::Launcher::EditorPlayerName();
        }
        choices.roomCode = options->room.value_or(choices.roomCode);
        choices.awsAlbCookie = options->cookie.value_or("");
        choices.isPracticeGame = options->practice;
        choices.environment = options->env.value_or("tovik");
        choices.assetBundlePath = options->contentPackage.value_or(DefaultContentPackage(choices.gameName));
        const std::string refusal = module->LaunchDevelopment(choices);
        if (!refusal.empty()) {
            std::fprintf(stderr, "korvell-launcher: %s\n", refusal.c_str());
            return 2;
        }
    }

    // The window (or the offscreen target for screenshots), in the game's orientation.
    auto view = Korvell::Apps::LauncherView::Start(*options, *module, game);

    std::size_t nextState = 0;
    auto appStates = options->appStates;
    std::stable_sort(appStates.begin(), appStates.end(),
                     [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
    constexpr double kFinalGrace = 0.5;  // lets the log and the host see the final record settle
    const auto onFrame = [&](double elapsed) {
        now = elapsed;
        while (nextState < appStates.size() && appStates[nextState].atSeconds <= elapsed) {
            module->ApplicationStateDidChange(appStates[nextState].state);
            ++nextState;
        }
        if (finalAt >= 0 && elapsed - finalAt >= kFinalGrace) {
            module->RequestStop();
        }
        if (view) {
            view->OnFrame(elapsed);
        }
    };
    int status = 0;
    if (replay) {
        replay->Run(*module, onFrame);
        status = replay->Finish();
    } else {
        module->RunLoop(60, options->seconds, onFrame);
    }
    if (view) {
        view->Finish(now);
        view.reset();
    }
    gModule.store(nullptr);
    module.reset();
    if (!unreadable.empty()) {
        std::fprintf(stderr, "korvell-launcher: the launch record could not be read: %s\n",
                     OneLine(unreadable).c_str());
        return 2;
    }
    return status;
}
