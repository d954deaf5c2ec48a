#pragma once

#include <memory>
#include <mutex>

namespace Korvell::Session {

// A copy of a game's table that timer threads read while the main thread keeps
// changing the table itself. The main thread publishes a fresh copy after every change
// the timers care about (active player, turn); a reader gets the last published copy,
// whole and immutable, so no field is ever read while it is being replaced.
template <class TTable>
class TableSnapshot {
  public:
    // Main thread.
    void Publish(const TTable& table) {
        auto copy = std::make_shared<const TTable>(table);
        std::lock_guard lock(mutex_);
        current_ = std::move(copy);
    }
    // Any thread; null before the first Publish.
    std::shared_ptr<const TTable> Get() const {
        std::lock_guard lock(mutex_);
        return current_;
    }

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<const TTable> current_;
};

}  // namespace Korvell::Session
