#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "session/match/IMatchGame.h"
#include "session/match/MatchPolicy.h"

namespace Korvell::Engine {
class Component;
}

namespace Korvell::Session {

// A match's connection lifecycle on the client, the same for every game: the check-in
// that finds the game server and opens the channel, winning a lost channel back (wait
// for reachability, at most one wait running, the reconnection lookup, reconnect), the
// reconnection failure ("rf"), the trip to the background and back ("refresh#"), the
// pause and focus client logs, and handing the match back to the host. The game manager
// owns it and answers its questions (IMatchGame); what differs per game is the policy.
// Waits are routines on the manager's frame clock, so they stop with it; REST callbacks
// hold a weak reference to the manager. Main thread.
class MatchConnection {
  public:
    MatchConnection(Engine::Component& owner, IMatchGame& game, MatchPolicy policy);

    // A new match: clears the finished mark and installs the session-host hooks.
    // `tableName` is the container's name.
    void Begin(const std::string& tableName);
    const std::string& tableName() const { return tableName_; }

    // Opens the match: the launch cookie (when the policy allows it) or the check-in.
    void Open();
    void DoCheckIn();
    // The channel dropped: the overlay, then the reconnection wait (unless finished).
    void ChannelDisconnected();
    void CheckForInternetAndReconnect();
    void DoReconnect();
    // Raises "rf" through the session's handler (or shows the notice when none is left).
    void TriggerRefailed();
    void OnReFailed();
    // The server lost the node the cookie pinned: forget the cookie and reconnect.
    void OnNodeMisMatch();
    // The reconnection answered ("rcona") or the match is over: no wait keeps running.
    void StopReconnecting();

    // While the manager is enabled: the host's pause notifications reach OnPauseChanged.
    void ListenForHostPause();
    void StopListeningForHostPause();
    // The session's host hooks (hide the loading overlay, send a status event through the
    // game) while this match runs, and their removal.
    void InstallSessionHost();
    static void ClearSessionHost();

    // The pause handler (host app-state notifications and the engine's pause event).
    void OnPauseChanged(bool paused, std::string_view handler);
    void OnApplicationFocus(bool focused);
    void HandleAppFocus(bool inFocus);
    // "db#" on the table's channel, on every table of a started session.
    void SendClientLog(const std::string& data, const std::string& trigger);

    // Sends a frame of the match on the table's channel; once a close request or the
    // result is on its way, nothing more goes out (logged and dropped).
    void Send(const std::string& frame);

    // Hands the match back with a close request `after` seconds from now.
    void GoBackToPlatform(float after, std::string_view reason);
    // Hands a final record (already JSON) to the host `after` seconds from now.
    void GoBackToPlatformWithData(std::string data, float after);
    // A close request or the result is on its way: the channel is no longer won back.
    void MarkFinished() { finished_ = true; }
    bool finished() const { return finished_; }

    static void ShowOverlay(const std::string& text);
    static void HideOverlay();

  private:
    Engine::Routine ReconnectWait(float pause);
    Engine::Routine SendAfter(std::string data, float after);
    void OpenChannel(Common::BaseTable& live);
    void OnCheckInAnswer(const std::string& answer);
    void OnReconnectAnswer(const std::string& answer);

    IMatchGame& game_;
    const MatchPolicy policy_;
    Engine::WeakRef<Engine::Component> owner_;
    std::string tableName_;
    bool started_ = false;
    bool finished_ = false;
    Engine::RoutineHandle checkInternetRoutine_;
    int reconnectAttempts_ = 0;
    std::uint64_t pauseListener_ = 0;  // lookups since the channel was lost (bounded by the policy)
};

}  // namespace Korvell::Session
