#pragma once

#include <cstdint>

namespace Korvell::Engine {

// Names one started routine (what StartRoutine returns). A default handle names none;
// stopping a finished or unknown routine does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;

    constexpr bool valid() const { return id != 0; }
    explicit constexpr operator bool() const { return valid(); }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Korvell::Engine
