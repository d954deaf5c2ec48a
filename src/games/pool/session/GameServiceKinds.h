#pragma once

#include <string_view>

#include "games/pool/session/GameService.h"

namespace Korvell::Games::Pool {

// The services of real-money and free tables: GameService with one log line after
// ExecuteG and after PostExecuteConnectAck, under their own names.
class TaggedGameService : public GameService {
  public:
    void ExecuteG(const Cmd& command) override;
    void PostExecuteConnectAck(const Cmd& command) override;

  protected:
    explicit TaggedGameService(std::string_view tag) : tag_(tag) {}
    std::string_view Name() const override { return tag_; }

  private:
    std::string_view tag_;
};

class RealGameService final : public TaggedGameService {
  public:
    RealGameService() : TaggedGameService("RealGameService") {}
};

class PlayGameService final : public TaggedGameService {
  public:
    PlayGameService() : TaggedGameService("PlayGameService") {}
};

}  // namespace Korvell::Games::Pool
