#pragma once

#include <string>
#include <string_view>

namespace Korvell::Engine {
class Component;
}

namespace Korvell::Common {

struct BaseTable;

// The end of a practice, as every game's practice manager ends it: the overlay shows
// "Leaving...", the practice-completion record is built from the practice table and
// handed to the host a moment later (GoBackToPlatformWithData). A practice completes
// once: a second request while the record is on its way, or after it went, sends
// nothing. The wait runs as a routine of the component that asks. Main thread.
class PracticeCompletion {
  public:
    static constexpr float LeaveDelaySeconds = 0.1f;
    static constexpr const char* LeavingText = "Leaving...";

    // Starts the completion from `owner` for `table`; `gameType` is the record's
    // game_type ("" for Ludo, the platform's game type for Pool). False (and nothing
    // scheduled) when the completion has already been asked for, or `owner` cannot run
    // the wait.
    bool Complete(Engine::Component& owner, const BaseTable& table, std::string_view gameType,
                  float delaySeconds = LeaveDelaySeconds);
    // The same with a record text the caller built (a development panel's).
    bool CompleteWith(Engine::Component& owner, std::string record, float delaySeconds, bool showLeaving);

    // True from the first accepted request on.
    bool requested() const { return requested_; }
    // For a new practice on the same manager.
    void Reset() { requested_ = false; }

  private:
    bool requested_ = false;
};

}  // namespace Korvell::Common
