#pragma once

#include "games/ludo/launcher/LudoGameStatusEventData.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace Korvell::Common {
struct BaseTable;
}

namespace Korvell::Games::Ludo {

// Ludo's status events for the host: {"type":"GameStatusEvent","data":{...}} with
// Ludo's richer properties. With no table nothing is built (an error naming the
// class is logged) and GetData() is empty, which the host channel refuses to send.
class LudoGameStatusEvent {
  public:
    LudoGameStatusEvent() = default;
    LudoGameStatusEvent(const Common::BaseTable* table, std::string_view eventName,
                        std::string_view message = {});

    std::string type = "GameStatusEvent";
    LudoGameStatusEventData data;

    bool IsBuilt() const { return built_; }
    std::string GetData() const;

  private:
    bool built_ = false;
};

BOOST_DESCRIBE_STRUCT(LudoGameStatusEvent, (), (type, data))

// The player's answer to the quit question; `status` is "Y" or "N".
class LudoLeaveTableStatusEvent {
  public:
    LudoLeaveTableStatusEvent() = default;
    LudoLeaveTableStatusEvent(const Common::BaseTable* table, std::string_view eventName,
                              std::string_view status, std::string_view message = {});

    std::string type = "GameStatusEvent";
    LudoLeaveTableStatusEventData data;

    bool IsBuilt() const { return built_; }
    std::string GetData() const;

  private:
    bool built_ = false;
};

BOOST_DESCRIBE_STRUCT(LudoLeaveTableStatusEvent, (), (type, data))

// A theme was chosen; `theme` is its identifier.
class LudoThemeChangeEvent {
  public:
    LudoThemeChangeEvent() = default;
    LudoThemeChangeEvent(const Common::BaseTable* table, std::string_view eventName, std::string_view theme,
                         std::string_view message = {});

    std::string type = "GameStatusEvent";
    LudoThemeChangeEventData data;

    bool IsBuilt() const { return built_; }
    std::string GetData() const;

  private:
    bool built_ = false;
};

BOOST_DESCRIBE_STRUCT(LudoThemeChangeEvent, (), (type, data))

}  // namespace Korvell::Games::Ludo
