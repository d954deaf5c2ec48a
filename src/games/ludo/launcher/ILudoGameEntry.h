#pragma once

namespace Korvell::Games::Ludo {

struct Table;

// Where a Ludo launch ends: the game manager's entry for a real match. The launcher
// calls Initialize once per launch on the main thread with a fully built table; the
// game manager keeps its own copy.
class ILudoGameEntry {
  public:
    virtual ~ILudoGameEntry() = default;
    virtual void Initialize(const Table& table) = 0;
    // The launcher disables the real-match manager when it starts a practice.
    virtual void Disable() {}
};

// The practice manager's entry (the scripted tutorial, no server).
class ILudoPracticeEntry {
  public:
    virtual ~ILudoPracticeEntry() = default;
    virtual void Initialize(const Table& table) = 0;
};

}  // namespace Korvell::Games::Ludo
