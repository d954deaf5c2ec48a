#pragma once

#include <string_view>

namespace Korvell::Common {

// The `event_name` texts of the status events sent to the host.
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
    static constexpr std::string_view PlayerSeated = "Carrom_c_Playerseated";
    static constexpr std::string_view TurnSkipped = "Carrom_c_Skipturn";
    static constexpr std::string_view LudoLeaveTable = "TPG_Client_LudoLeaveTable";
    static constexpr std::string_view LudoScore = "TPG_Client_LudoScore";
    static constexpr std::string_view LudoInfo = "TPG_Client_LudoInfo";
    static constexpr std::string_view LudoSettings = "TPG_Client_LudoSettings";
    static constexpr std::string_view LudoThemesOpen = "TPG_Client_LudoThemes";
    static constexpr std::string_view LudoThemeChange = "TPG_Client_LudoChangeThemes";
    static constexpr std::string_view LudoPrizeInfo = "TPG_Client_Prizeinfo";
    static constexpr std::string_view CloseClient = "CLOSE_CLIENT";
};

}  // namespace Korvell::Common
