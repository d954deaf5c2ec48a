#pragma once

#include <memory>
#include <string>

namespace Korvell::Games::Pool {

class GameEncoder;
class GameService;
struct Table;

// Hands out the encoder for a table's service key and kind: real-money tables under
// "classic_regular", "freestyle" and "9ballpool_regular", free tables under
// "classic_regular", "9ballpool_regular" and "play". Keys are matched in lower case.
// Written on the main thread; read from any thread (timers encode "ps#" and "tte#").
class EncoderLocator {
  public:
    static void InitializeGameEncoders();
    // Null (and an error logged) when no encoder serves the key.
    static std::shared_ptr<const GameEncoder> GetGameEncoder(const std::string& key, bool isRealTable);
};

// Hands out the service under the same keys as the encoders.
class ServiceLocator {
  public:
    static void InitializeGameServices();
    // Null (and an error logged) when no service serves the key.
    static std::shared_ptr<GameService> GetGameService(const std::string& key, bool isRealTable);
};

}  // namespace Korvell::Games::Pool
