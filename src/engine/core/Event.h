#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"

namespace Korvell::Engine {

// A list of listeners invoked in the order they were added (a button's onClick, the
// application's pause event...). Main thread. A listener added or removed while the
// event runs takes effect from the next Invoke. A throwing listener is logged and the
// others still run.
template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& entry : snapshot) {
            if (!entry.listener) {
                continue;
            }
            try {
                entry.listener(args...);
            } catch (const std::exception& e) {
                Logger::LogError(std::string("event listener failed: ") + e.what());
            } catch (...) {
                Logger::LogError("event listener failed with an unknown exception");
            }
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace Korvell::Engine
