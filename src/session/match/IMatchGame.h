#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "session/rest/RestClient.h"

namespace Korvell::Common {
struct BaseTable;
}

namespace Korvell::Session {

// What a match connection asks of its game manager: the game's table copies, its
// encoder texts, its build configuration, REST calls, status events and notices. The
// game manager implements it and owns the MatchConnection. Main thread.
class IMatchGame {
  public:
    virtual ~IMatchGame() = default;

    // The manager's own copy of the table, and the container's live table (null once
    // the session dropped it); Publish republishes the live table's snapshot.
    virtual Common::BaseTable& LocalTable() = 0;
    virtual Common::BaseTable* LiveTable() = 0;
    virtual void Publish() = 0;

    // The encoder's check-in record of the local table (the REST body), the "refresh#"
    // frame of the live table, and a "db#" client log of the local table; empty when the
    // table has no encoder.
    virtual std::string CheckInBody() = 0;
    virtual std::string RefreshFrame() = 0;
    virtual std::string ClientLogFrame(const std::string& data, const std::string& trigger) = 0;

    // The active build configuration.
    virtual bool HasBuildConfig() const = 0;
    virtual std::string SocketURL() const = 0;
    virtual std::string ConfiguredCookie() const = 0;
    virtual void SetServer(const std::string& socketURL, const std::string& cookie) = 0;

    virtual void CheckIn(const std::string& body, RestClient::Success onSuccess, RestClient::Failure onFailed) = 0;
    virtual void Reconnect(const std::string& body, RestClient::Success onSuccess,
                           RestClient::Failure onFailed) = 0;

    virtual void SendStatusEvent(std::string_view eventName, std::string_view message) = 0;
    // May a lost channel be won back now? (Ludo: not once this player has left a
    // started match.)
    virtual bool MayReconnect() { return true; }
    // The reconnection failed for good: the game's "Game Unavailable" notice, whose one
    // button runs `onOkay`.
    virtual void ShowUnavailable(std::function<void()> onOkay) = 0;
    // The app lost or regained focus (before the table is marked).
    virtual void OnFocusChanged(bool) {}
};

}  // namespace Korvell::Session
