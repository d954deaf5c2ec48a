#pragma once

#include <memory>
#include <optional>
#include <string>

#include "session/container/ActiveBuildConfig.h"

#include "session/container/ISessionGame.h"

namespace Korvell::Session {

// A game's answers to the shared channel, taken from its container (`TContainer::
// Instance()`: tables and game manager), its encoder locator (`TEncoderLocator::
// GetGameEncoder(key, isRealTable)` with GetGameConnect / GetGameReConnect) and its
// environment configuration (`TEnvConfig::activeConfig`, an optional build configuration
// with `socketURL` and, where the game has the cookie step, `awsalbcookie`). Main thread.
template <class TContainer, class TEncoderLocator, class TEnvConfig>
class ContainerSessionGame final : public ISessionGame {
  public:
    explicit ContainerSessionGame(ConnectPolicy policy) : policy_(policy) {}

    ConnectPolicy Connect() const override { return policy_; }
    std::string SocketURL() const override { return ActiveBuildConfig<TEnvConfig>::SocketURL(); }
    std::string ConfiguredCookie() const override { return ActiveBuildConfig<TEnvConfig>::Cookie(); }
    std::optional<TableState> StateOf(const std::string& tableName) const override {
        auto table = TContainer::Instance().GetTable(tableName);
        if (!table) {
            return std::nullopt;
        }
        return TableState{table->isAppInBackground, table->isRealTable};
    }
    std::optional<std::string> ConnectMessage(const std::string& tableName, bool reconnect) const override {
        auto table = TContainer::Instance().GetTable(tableName);
        if (!table) {
            return std::nullopt;
        }
        auto encoder = TEncoderLocator::GetGameEncoder(table->gameDefinition.gameType, table->isRealTable);
        if (!encoder) {
            return std::nullopt;
        }
        return reconnect ? encoder->GetGameReConnect(*table) : encoder->GetGameConnect(*table);
    }
    void ChannelDisconnected() override {
        if (auto manager = TContainer::Instance().GetGameManager()) {
            manager->ChannelDisconnected();
        }
    }

  private:
    const ConnectPolicy policy_;
};

}  // namespace Korvell::Session
