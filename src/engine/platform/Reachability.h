#pragma once

namespace Korvell::Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device has a network, and which kind. Main thread.
class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual NetworkReachability internetReachability() const = 0;
};

}  // namespace Korvell::Engine
