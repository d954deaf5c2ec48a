#pragma once

#include <string>
#include <string_view>

namespace Korvell::Session {

// The log lines of KindLoggingService, compiled once. Any thread.
struct KindLog {
    static void AfterG(std::string_view kind, const std::string& table);
    static void AfterConnectAck(std::string_view kind, const std::string& body);
};

}  // namespace Korvell::Session
