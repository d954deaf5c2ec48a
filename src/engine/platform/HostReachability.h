#pragma once

#include <atomic>

#include "engine/platform/Reachability.h"

namespace Korvell::Engine {

// The reachability a host app reports (its connectivity callbacks). Set from any thread;
// read on the main thread, where the reconnection wait polls it once a frame. Until the
// host reports anything the device counts as on a local network, as on the desktop.
class HostReachability final : public Reachability {
  public:
    NetworkReachability internetReachability() const override { return value_.load(std::memory_order_acquire); }
    void Set(NetworkReachability value) { value_.store(value, std::memory_order_release); }

  private:
    std::atomic<NetworkReachability> value_{NetworkReachability::ReachableViaLocalAreaNetwork};
};

}  // namespace Korvell::Engine
