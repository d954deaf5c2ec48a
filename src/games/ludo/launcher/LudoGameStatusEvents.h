#pragma once

#include <string_view>

namespace Korvell::Games::Ludo {

// The `event_name` texts of Ludo's own status events (the common ones are in
// Common::GameStatusEvents).
struct LudoGameStatusEvents {
    static constexpr std::string_view LudoLeaveTable = "TPG_Client_LudoLeaveTable";
    static constexpr std::string_view LudoScore = "TPG_Client_LudoScore";
    static constexpr std::string_view LudoInfo = "TPG_Client_LudoInfo";
    static constexpr std::string_view LudoSettings = "TPG_Client_LudoSettings";
    static constexpr std::string_view LudoThemesOpen = "TPG_Client_LudoThemes";
    static constexpr std::string_view LudoThemeChange = "TPG_Client_LudoChangeThemes";
    static constexpr std::string_view LudoPrizeInfo = "TPG_Client_Prizeinfo";
};

}  // namespace Korvell::Games::Ludo
