#pragma once

#include <string>

namespace Korvell::Session {

// The server addresses of a game's active build configuration (`TEnvConfig::activeConfig`,
// an optional record with `socketURL` and, where the game has the cookie step,
// `awsalbcookie`); empty without a configuration. Main thread.
template <class TEnvConfig>
struct ActiveBuildConfig {
    static std::string SocketURL() {
        return TEnvConfig::activeConfig ? TEnvConfig::activeConfig->socketURL : std::string();
    }
    static std::string Cookie() {
        if constexpr (requires { TEnvConfig::activeConfig->awsalbcookie; }) {
            return TEnvConfig::activeConfig ? TEnvConfig::activeConfig->awsalbcookie : std::string();
        } else {
            return {};
        }
    }
};

}  // namespace Korvell::Session
