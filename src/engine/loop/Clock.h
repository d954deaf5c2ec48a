#pragma once

#include <chrono>
#include <memory>

namespace Korvell::Engine {

// The real clock the engine reads for unscaled real time (seconds, monotonic). Injected so
// tests and benchmarks are deterministic.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double NowSeconds() const = 0;
};

class SteadyClock final : public Clock {
  public:
    double NowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

// A clock that moves only when told to (tests).
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double start = 0.0) : now_(start) {}
    double NowSeconds() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

  private:
    double now_;
};

}  // namespace Korvell::Engine
