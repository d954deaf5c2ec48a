/*
 * Turns the launcher's arguments into a LauncherOptions. Parse goes through the list once, storing
 * values and refusing malformed ones as they come, then checks which options may stand together.
 * Those checks wait until the whole list is read, so the order of options matters only where
 * --screenshot-at refers back to a --screenshot. Failures return an empty optional and, when the
 * caller passed a string, the reason.
 */
#include "LauncherOptions.h"

#include <charconv>
#include <cmath>

namespace Korvell::Apps {
namespace {

// The whole text must be a number that fits an int: "12", but not "12x", "+12" or an empty string.
bool ParseInt(const std::string& text, int& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// The sign and finiteness are tested after out has been written, so "-1" returns false yet leaves
// -1 in out. Callers must use the number only on true. from_chars also accepts "inf" and "nan",
// which isfinite turns away.
bool ParseSeconds(const std::string& text, double& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

// The exit codes and pairings described here are prose only; the pairings that Parse enforces are
// in the checks after its loop, and the two need to be kept in step.
const char* LauncherOptions::Usage() {
    return "usage: korvell-launcher [options]\n"
           "  launch (development record, as the form builds it):\n"
           "    --game NAME --variant TYPE_VARIANT --players 2|4 --name PLAYER --room CODE\n"
           "      (NAME: a game this build links: ludo, later carrom or pool; else exit 2)\n"
           "    --cookie VALUE --practice --env ENV --content-package FILE\n"
           "  launch (a host's record, handed over verbatim):\n"
           "    --launch-record FILE (the game is its game_name)\n"
           "  module:\n"
           "    --config FILE        scene content replacing the shipped one\n"
           "    --data-dir DIR       stored settings folder\n"
           "  run:\n"
           "    --host-log FILE|-    every record for the host, one JSON object a line\n"
           "    --headless           no window (default without a display)\n"
           "    --window             a window even when no display is detected\n"
           "    --screenshot FILE    write a PNG of the frame (repeatable; also headless)\n"
           "    --screenshot-at S    ... of the frame S seconds into the run (else at the end)\n"
           "    --bot                play the local seat through the table's own inputs and popups\n"
           "    --bot-idle           with --bot: only confirm popups, never play a move\n"
           "    --bot-leave N        with --bot: leave the table after N own moves (Ludo rolls, Carrom strikes)\n"
           "    --exit-on-final      exit 0 shortly after a final record; exit 2 at once when\n"
           "                         the launch record cannot be read\n"
           "    --app-state SECONDS:STATE   send an app-state notification (repeatable)\n"
           "    --seconds N          stop after N seconds\n"
           "  recording:\n"
           "    --record FILE        write a recording of the session (JSON lines, secrets masked)\n"
           "    --record-ring N      with --record: keep only about the newest N events\n"
           "    --replay FILE        replay a recording against a loopback stand-in; prints the\n"
           "                         first divergence and exits 3 on one, 2 on an unreadable file\n"
           "    --paced              with --replay: at the recorded times (else as fast as it goes)\n"
           "    --until N            with --replay: stop at recorded event N with a screenshot\n";
}

std::optional<LauncherOptions> LauncherOptions::Parse(const std::vector<std::string>& args,
                                                      std::string* error) {
    LauncherOptions o;
    auto fail = [&](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::optional<LauncherOptions>();
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the value so that the loop skips it, and returns false when the list has
        // ended. The next argument is taken even if it starts with dashes, so "--name --bot" names
        // the player "--bot".
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= args.size()) {
                return false;
            }
            into = args[++i];
            return true;
        };
        // Declared inside the loop, so no value carries over from one option to the next.
        std::optional<std::string> v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--screenshot") {
            if (!value(v) || v->empty()) {
                return fail("--screenshot needs a file name");
            }
            // Starts without a time, which means the end of the run; a later --screenshot-at may
            // fill it in.
            o.screenshots.push_back({*v, std::nullopt});
        } else if (arg == "--screenshot-at") {
            double s = 0;
            if (!value(v) || !ParseSeconds(*v, s)) {
                return fail("--screenshot-at needs a number of seconds (>= 0)");
            }
            // The time belongs to the latest --screenshot, and only one fits each. "--screenshot
            // a.png --screenshot-at 2 --screenshot b.png" takes a.png at 2 seconds and b.png at
            // the end; a second time without a new file is refused.
            if (o.screenshots.empty() || o.screenshots.back().atSeconds) {
                return fail("--screenshot-at needs a --screenshot FILE before it");
            }
            o.screenshots.back().atSeconds = s;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--bot-idle") {
            o.botIdle = true;
        } else if (arg == "--bot-leave") {
            int n = 0;
            // Zero is a valid count here, unlike for --record-ring and --until, which start at 1.
            if (!value(v) || !ParseInt(*v, n) || n < 0) {
                return fail("--bot-leave needs a number of moves (>= 0)");
            }
            o.botLeave = n;
        } else if (arg == "--practice") {
            o.practice = true;
        } else if (arg == "--exit-on-final") {
            o.exitOnFinal = true;
        } else if (arg == "--record" || arg == "--replay") {
            if (!value(v) || v->empty()) {
                return fail(arg + " needs a file name");
            }
            (arg == "--record" ? o.recordFile : o.replayFile) = v;
        } else if (arg == "--record-ring" || arg == "--until") {
            int n = 0;
            if (!value(v) || !ParseInt(*v, n) || n < 1) {
                return fail(arg + (arg == "--until" ? " needs an event number (>= 1)" : " needs a number of events (>= 1)"));
            }
            if (arg == "--until") {
                o.until = n;
            } else {
                // The test for n < 1 above keeps a negative number from turning into a huge
                // unsigned size.
                o.recordRing = static_cast<std::size_t>(n);
            }
        } else if (arg == "--paced") {
            o.paced = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only sets the flag and reads on, so a later bad argument or a forbidden combination
            // still makes Parse fail.
            o.help = true;
        } else if (arg == "--game" || arg == "--variant" || arg == "--name" || arg == "--room" ||
                   arg == "--cookie" || arg == "--env" || arg == "--launch-record" || arg == "--config" ||
                   arg == "--data-dir" || arg == "--host-log" || arg == "--content-package") {
            if (!value(v)) {
                return fail(arg + " needs a value");
            }
            // An empty cookie is allowed, and it still counts as given in the combination checks
            // below, because the optional then holds an empty string.
            if (v->empty() && arg != "--cookie") {
                return fail(arg + " needs a non-empty value");
            }
            // Picks the field to fill by name. The last branch has no test of its own and takes
            // whatever is left, so an option added to the condition above needs its own line here,
            // or its value would land in hostLog.
            std::optional<std::string>* target = arg == "--game"              ? &o.game
                                                 : arg == "--variant"         ? &o.variant
                                                 : arg == "--name"            ? &o.name
                                                 : arg == "--room"            ? &o.room
                                                 : arg == "--cookie"          ? &o.cookie
                                                 : arg == "--env"             ? &o.env
                                                 : arg == "--launch-record"   ? &o.launchRecordFile
                                                 : arg == "--config"          ? &o.configFile
                                                 : arg == "--data-dir"        ? &o.dataDir
                                                 : arg == "--content-package" ? &o.contentPackage
                                                                              : &o.hostLog;
            *target = v;
        } else if (arg == "--players") {
            int n = 0;
            if (!value(v) || !ParseInt(*v, n) || (n != 2 && n != 4)) {
                return fail("--players needs 2 or 4");
            }
            o.players = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseSeconds(*v, s)) {
                return fail("--seconds needs a number of seconds (>= 0)");
            }
            o.seconds = s;
        } else if (arg == "--app-state") {
            if (!value(v)) {
                return fail("--app-state needs SECONDS:STATE");
            }
            // Splits at the first colon: "2.5:paused" gives 2.5 seconds and the state "paused",
            // and further colons stay in the state. The missing colon must be tested first, since
            // the later tests do arithmetic on its position. "3:" fails for its empty state.
            const std::size_t colon = v->find(':');
            AppState s;
            if (colon == std::string::npos || !ParseSeconds(v->substr(0, colon), s.atSeconds) ||
                colon + 1 >= v->size()) {
                return fail("--app-state needs SECONDS:STATE, got \"" + *v + "\"");
            }
            s.state = v->substr(colon + 1);
            o.appStates.push_back(s);
        } else {
            return fail("unknown option " + arg);
        }
    }
    // True once an option describing a development launch was given. A new option of that kind has
    // to be added here, or it would slip past the --replay and --launch-record checks.
    const bool formOptions = o.game || o.variant || o.players || o.name || o.room || o.cookie || o.practice ||
                             o.env || o.contentPackage;
    if (o.window && o.headless) {
        return fail("--window and --headless exclude each other");
    }
    // Only options that would change the launch or the input are refused; --screenshot, --record,
    // --headless and --seconds may accompany a replay.
    if (o.replayFile && (o.launchRecordFile || formOptions || o.bot || o.botIdle || o.botLeave || o.practice ||
                         !o.appStates.empty())) {
        return fail("--replay launches as the recording did: no launch, bot or app-state options with it");
    }
    // When both are given without a replay file, the message names --paced.
    if (!o.replayFile && (o.paced || o.until)) {
        return fail(std::string(o.paced ? "--paced" : "--until") + " needs --replay FILE");
    }
    if (o.recordRing && !o.recordFile) {
        return fail("--record-ring needs --record FILE");
    }
    // A host's record and the form options are two sources for the same launch, so neither is
    // given precedence over the other.
    if (o.launchRecordFile && formOptions) {
        return fail("--launch-record cannot be combined with the development launch options");
    }
    return o;
}

}  // namespace Korvell::Apps
