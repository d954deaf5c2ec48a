#pragma once

#include <memory>
#include <string>

namespace Korvell::Games::Ludo {

class GameEncoder;
struct Table;

// Hands out the encoder for a table's service key and kind (RealGameEncoder or
// PlayGameEncoder under the Ludo keys). Written on the main thread; read from any
// thread (timers encode "ps#" and "tte#").
class EncoderLocator {
  public:
    static void InitializeGameEncoders();
    // Null (and an error logged) when no encoder serves the key.
    static std::shared_ptr<const GameEncoder> GetGameEncoder(const std::string& key, bool isRealTable);
    // The encoder serving the table (a plain GameEncoder when none is registered for its
    // key: every Ludo encoder builds the same texts, so a clock message still goes out).
    // Never null.
    static std::shared_ptr<const GameEncoder> EncoderFor(const Table& table);
};

}  // namespace Korvell::Games::Ludo
