#pragma once

#include "engine/platform/Reachability.h"

namespace Korvell::Engine {

// The desktop answer (a local network) and the test double (settable).
class FixedReachability final : public Reachability {
  public:
    explicit FixedReachability(NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork)
        : value_(value) {}
    NetworkReachability internetReachability() const override { return value_; }
    void Set(NetworkReachability value) { value_ = value; }

  private:
    NetworkReachability value_;
};

}  // namespace Korvell::Engine
