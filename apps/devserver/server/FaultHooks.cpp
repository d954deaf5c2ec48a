/*
 * Turns admin request targets into commands and applies those that flip a fault switch.
 * ParseTarget splits the target and decodes its pieces; ApplySwitch checks a command's values and
 * stores them in the struct's fields, which RestService consults on each check-in. A value is
 * checked before a field is written, so a refused command leaves the switches as they were.
 */
#include "devserver/server/FaultHooks.h"

#include <charconv>

namespace Korvell::DevServer {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A '%' without two hex digits after it is copied as it stands, so malformed input still decodes:
// "%41+b" gives "A b", while "%4" stays "%4".
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool ParseInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<FaultHooks::Command> FaultHooks::ParseTarget(std::string_view target) {
    constexpr std::string_view kPrefix = "/admin/";
    if (target.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    target.remove_prefix(kPrefix.size());
    Command command;
    const std::size_t query = target.find('?');
    command.name = Decode(target.substr(0, query));
    if (query == std::string_view::npos)
        return command;
    // Pairs are cut at '&' and '=' before decoding, so an encoded "%26" stays inside its value. A
    // key without '=' gets an empty value, and a repeated key keeps its last one.
    std::string_view rest = target.substr(query + 1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (!pair.empty())
            command.params[Decode(pair.substr(0, eq))] =
                eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return command;
}

std::string FaultHooks::ApplySwitch(const Command& command) {
    auto param = [&](std::string_view key) -> std::optional<std::string> {
        auto it = command.params.find(key);
        if (it == command.params.end())
            return std::nullopt;
        return it->second;
    };
    if (command.name == "withhold-cona") {
        const auto on = param("on").value_or("1");
        if (on != "1" && on != "0")
            return "withhold-cona needs on=1 or on=0";
        withholdConnectAck = on == "1";
        return "";
    }
    if (command.name == "delay") {
        int ms = 0;
        if (!ParseInt(param("ms").value_or(""), ms) || ms < 0 || ms > 600000)
            return "delay needs ms=0..600000";
        frameDelayMs = ms;
        // Leaving out the player clears an earlier one, so the delay applies to everyone's frames
        // again.
        delayPlayer = param("player").value_or("");
        return "";
    }
    if (command.name == "checkin") {
        constexpr const char* kUsage = "checkin needs status=N, answer=none or reset=1";
        // With several parameters, answer is looked at before status, and status before reset.
        // Setting a status ends the silence, because CheckIn tests the silent switch first and
        // would not reach the status.
        if (auto answer = param("answer")) {
            if (*answer != "none")
                return kUsage;
            checkInSilent = true;
            return "";
        }
        if (auto status = param("status")) {
            int value = 0;
            if (!ParseInt(*status, value))
                return kUsage;
            checkInStatus = value;
            checkInSilent = false;
            return "";
        }
        if (auto reset = param("reset")) {
            if (*reset != "1")
                return kUsage;
            checkInStatus.reset();
            checkInSilent = false;
            return "";
        }
        return kUsage;
    }
    if (command.name == "reset") {
        *this = FaultHooks{};
        return "";
    }
    return "unhandled";
}

}  // namespace Korvell::DevServer
