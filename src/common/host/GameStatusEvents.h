#pragma once

#include <string_view>

namespace Korvell::Common {

// The `event_name` texts of the status events that every game sends to the host. A
// game's own event names belong to the game (Ludo: LudoGameStatusEvents).
struct GameStatusEvents {
    static constexpr std::string_view WebsocketConnectionAttemp = "WS_CONNECTION_ATTEMPT";
    static constexpr std::string_view CheckGameAPI = "CHECK_GAME_API";
    static constexpr std::string_view CheckGameAPI_Success = "CHECK_GAME_API_SUCCESS";
    static constexpr std::string_view CheckGameAPI_Failure = "CHECK_GAME_API_FAILURE";
    static constexpr std::string_view ReconnectionAPI = "RECONNECTION_API";
    static constexpr std::string_view ReconnectionAPI_Success = "RECONNECTION_API_SUCCESS";
    static constexpr std::string_view ReconnectionAPI_Failure = "RECONNECTION_API_FAILURE";
    static constexpr std::string_view GameStated = "GAME_STARTED";
    static constexpr std::string_view GameResult = "GAME_RESULT";
    static constexpr std::string_view CloseClient = "CLOSE_CLIENT";
};

}  // namespace Korvell::Common
