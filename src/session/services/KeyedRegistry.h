#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "session/tables/IgnoreCase.h"

namespace Korvell::Session {

// The shape of each game's service and encoder locators: one object per service key
// for real-money tables and one for free tables. Keys are matched in lower case.
// Any thread.
template <class T>
class KeyedRegistry {
  public:
    void Clear() {
        std::lock_guard lock(mutex_);
        real_.clear();
        play_.clear();
    }
    void Add(const std::string& key, bool isRealTable, std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        (isRealTable ? real_ : play_)[IgnoreCase::Lower(key)] = std::move(value);
    }
    std::shared_ptr<T> Get(const std::string& key, bool isRealTable) const {
        std::lock_guard lock(mutex_);
        const auto& map = isRealTable ? real_ : play_;
        auto found = map.find(IgnoreCase::Lower(key));
        return found == map.end() ? nullptr : found->second;
    }

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<T>> real_;  // realServiceDict / realEncoderDict
    std::map<std::string, std::shared_ptr<T>> play_;  // playServiceDict / playEncoderDict
};

}  // namespace Korvell::Session
