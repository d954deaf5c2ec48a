/*
 * Turns the server's command line into a ServerOptions. Parse walks the arguments once, starting
 * from the struct's defaults, and hands each value to a small parser that accepts it only when the
 * whole text fits. The first bad argument ends parsing with a message and no options. Rules that
 * span two options are checked after the loop, so the order of arguments does not matter to them.
 */
#include "devserver/server/ServerOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Korvell::DevServer {

namespace {

// std::stod throws when there is no number or it is out of range, hence the catch. It also stops
// quietly at trailing text, so the used count rejects "5s", and it reads "inf" and "nan", which
// isfinite rejects. The target is written only on success.
bool ParseDouble(std::string_view text, double& out) {
    try {
        std::size_t used = 0;
        const double value = std::stod(std::string(text), &used);
        if (used != text.size() || !std::isfinite(value) || value < 0)
            return false;
        out = value;
        return true;
    } catch (...) {
        return false;
    }
}

// The target's type sets the range: for the 16-bit port "70000" is out of range, and for unsigned
// types "-1" is no number at all. Trailing text such as "80x" fails on the end pointer.
template <class Int>
bool ParseInt(std::string_view text, Int& out) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

// Reads one value per comma: "6,3" gives {6, 3}, while "6,,3" fails because the empty item is no
// number. Clearing the list first makes a repeated --dice replace the earlier script instead of
// extending it.
bool ParseDice(std::string_view text, std::vector<int>& out) {
    out.clear();
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        int value = 0;
        if (!ParseInt(item, value) || value < 1 || value > 6)
            return false;
        out.push_back(value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return !out.empty();
}

}  // namespace

// The defaults quoted here repeat the initializers of ServerOptions by hand, so a change to one
// needs the same change in the other.
std::string ServerOptions::Usage() {
    return "usage: korvell-devserver [options]\n"
           "  --bind ADDR            listen address (default 127.0.0.1)\n"
           "  --port N               listen port, 0 picks a free one (default 8400)\n"
           "  --tls-cert FILE --tls-key FILE   serve https and wss\n"
           "  --seed N               deterministic dice and bot timing\n"
           "  --dice 6,3,...         scripted dice values, used before the seeded ones\n"
           "  --bots N               fill N seats of each room with server-side players\n"
           "  --game-type T          speed_regular (default) or classic_regular\n"
           "  --players N            2 (default) or 4, for rooms created without a player mode\n"
           "  --pool-race N          Pool: on the eight once N balls of the group are down, the\n"
           "                         nine next once N other balls are (1 to 7; a short test match)\n"
           "  --turn-time S --start-time S --game-time S --seat-wait S --reconnect-wait S\n"
           "                         clocks in protocol seconds (defaults 15, 5, 300, 60, 30)\n"
           "  --room-grace S         a finished room is kept this long, then freed (default 60)\n"
           "  --bot-delay S          a bot's pause before each action (default 1)\n"
           "  --move-ack-wait S      longest wait for pawnMovedA (default 5)\n"
           "  --time-scale F         real time per protocol second (default 1)\n"
           "  --prize X --runner-up-prize X   winning amounts of ranks 1 and 2\n"
           "  --exit-after-match     stop once a match has sent its result\n"
           "  --frame-log FILE       JSON lines of every frame (- for stdout; default stderr)\n"
           "  --quiet                no frame log\n"
           "  --report-dir DIR       also store issue reports as files here\n";
}

std::optional<ServerOptions> ServerOptions::Parse(int argc, const char* const* argv, std::string* error,
                                                  bool* help) {
    ServerOptions options;
    // Every failure leaves through this helper, which tolerates a null error pointer and drops the
    // options read so far.
    auto fail = [&](std::string message) -> std::optional<ServerOptions> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i onto the value it returns, so the loop continues after it. The next argument is
        // taken whatever it looks like: in "--bind --quiet" the address is "--quiet".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string_view(argv[++i]);
        };
        // False covers both a missing value and a bad one, so callers give one message for the
        // two. The field keeps its default in either case.
        auto seconds = [&](double& field) -> bool {
            auto v = value();
            return v && ParseDouble(*v, field);
        };
        // Help ends parsing at once, so arguments after it are not checked. An error in an earlier
        // argument has already been returned by then.
        if (arg == "--help" || arg == "-h") {
            if (help)
                *help = true;
            return options;
        } else if (arg == "--exit-after-match") {
            options.exitAfterMatch = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--bind") {
            auto v = value();
            if (!v || v->empty())
                return fail("--bind needs an address");
            options.bind = std::string(*v);
        } else if (arg == "--port") {
            auto v = value();
            // No range test is needed here, because ParseInt on the 16-bit field already limits
            // the number to 0 to 65535.
            if (!v || !ParseInt(*v, options.port))
                return fail("--port needs a number from 0 to 65535");
        } else if (arg == "--tls-cert" || arg == "--tls-key" || arg == "--frame-log" ||
                   arg == "--report-dir" || arg == "--game-type") {
            // These options share the test for a missing value only; an empty one passes it. The
            // last two branches below belong to --game-type, so a new option in this group needs
            // its own branch before them.
            auto v = value();
            if (!v)
                return fail(std::string(arg) + " needs a value");
            if (arg == "--tls-cert")
                options.tlsCert = std::string(*v);
            else if (arg == "--tls-key")
                options.tlsKey = std::string(*v);
            else if (arg == "--frame-log")
                options.frameLog = std::string(*v);
            else if (arg == "--report-dir")
                options.reportDir = std::string(*v);
            else if (*v == "speed_regular" || *v == "classic_regular")
                options.gameType = std::string(*v);
            else
                return fail("--game-type is speed_regular or classic_regular");
        } else if (arg == "--seed") {
            auto v = value();
            // Read into a local because the field is an optional: assigning it marks a seed as
            // given, so --seed 0 differs from no seed.
            std::uint64_t seed = 0;
            if (!v || !ParseInt(*v, seed))
                return fail("--seed needs a non-negative number");
            options.seed = seed;
        } else if (arg == "--dice") {
            auto v = value();
            if (!v || !ParseDice(*v, options.dice))
                return fail("--dice needs values 1 to 6 separated by commas");
        } else if (arg == "--bots") {
            auto v = value();
            if (!v || !ParseInt(*v, options.bots) || options.bots < 0 || options.bots > 3)
                return fail("--bots needs a number from 0 to 3");
        } else if (arg == "--pool-race") {
            auto v = value();
            // Zero is refused although it is the field's default, since it stands for the whole
            // rack; leaving the option out is how to get that.
            if (!v || !ParseInt(*v, options.poolRace) || options.poolRace < 1 || options.poolRace > 7)
                return fail("--pool-race needs a number from 1 to 7");
        } else if (arg == "--players") {
            auto v = value();
            if (!v || !ParseInt(*v, options.players) || (options.players != 2 && options.players != 4))
                return fail("--players is 2 or 4");
        } else if (arg == "--turn-time") {
            if (!seconds(options.turnTime))
                return fail("--turn-time needs seconds");
        } else if (arg == "--start-time") {
            if (!seconds(options.startTime))
                return fail("--start-time needs seconds");
        } else if (arg == "--game-time") {
            if (!seconds(options.gameTime))
                return fail("--game-time needs seconds");
        } else if (arg == "--seat-wait") {
            if (!seconds(options.seatWait))
                return fail("--seat-wait needs seconds");
        } else if (arg == "--reconnect-wait") {
            if (!seconds(options.reconnectWait))
                return fail("--reconnect-wait needs seconds");
        } else if (arg == "--room-grace") {
            if (!seconds(options.roomGrace))
                return fail("--room-grace needs seconds");
        } else if (arg == "--bot-delay") {
            if (!seconds(options.botDelay))
                return fail("--bot-delay needs seconds");
        } else if (arg == "--move-ack-wait") {
            if (!seconds(options.moveAckWait))
                return fail("--move-ack-wait needs seconds");
        } else if (arg == "--time-scale") {
            // ParseDouble lets zero through, which suits the clocks but not a factor, so it is
            // excluded here. With a scale of 0.1, 15 protocol seconds last 1.5 real ones.
            if (!seconds(options.timeScale) || options.timeScale <= 0)
                return fail("--time-scale needs a positive number");
        } else if (arg == "--prize" || arg == "--runner-up-prize") {
            // Borrows the seconds reader for its rule of finite and non-negative, then narrows to
            // the float the prize fields hold.
            double amount = 0;
            if (!seconds(amount))
                return fail(std::string(arg) + " needs a non-negative amount");
            (arg == "--prize" ? options.prize : options.runnerUpPrize) = static_cast<float>(amount);
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    // The two differ only when exactly one file is given. Both empty means plain connections, and
    // both set means TLS.
    if (options.tlsCert.empty() != options.tlsKey.empty())
        return fail("--tls-cert and --tls-key go together");
    return options;
}

}  // namespace Korvell::DevServer
