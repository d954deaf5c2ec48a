#pragma once

#include <string>

#include "session/container/ActiveBuildConfig.h"
#include <utility>

#include "session/match/IMatchGame.h"

namespace Korvell::Session {

// The answers to a match connection that every game gives alike, from its game
// manager's table copy and table name, its container (`TContainer::Instance()`: the live
// table and its snapshot), its encoder locator (`TEncoderLocator::GetGameEncoder(key,
// isRealTable)` with GetCheckInData / GetGameRefresh / GetClientLog), its environment
// configuration (`TEnvConfig::activeConfig` with `socketURL` and, where the game has the
// cookie step, `awsalbcookie`) and its REST calls (`TApi::Instance()` with CheckIn and
// Reconnect). The game adds its status events, notices and background steps. Main
// thread.
template <class TTable, class TContainer, class TEncoderLocator, class TEnvConfig, class TApi>
class ContainerMatchGame : public IMatchGame {
  public:
    ContainerMatchGame(TTable& table, const std::string& tableName) : table_(table), tableName_(tableName) {}

    Common::BaseTable& LocalTable() override { return table_; }
    Common::BaseTable* LiveTable() override { return Live().get(); }
    void Publish() override { TContainer::Instance().Publish(tableName_); }

    std::string CheckInBody() override {
        auto encoder = Encoder();
        return encoder ? encoder->GetCheckInData(table_) : std::string();
    }
    std::string RefreshFrame() override {
        auto encoder = Encoder();
        auto live = Live();
        return encoder && live ? encoder->GetGameRefresh(*live) : std::string();
    }
    std::string ClientLogFrame(const std::string& data, const std::string& trigger) override {
        auto encoder = Encoder();
        return encoder ? encoder->GetClientLog(table_, data, trigger) : std::string();
    }

    bool HasBuildConfig() const override { return TEnvConfig::activeConfig.has_value(); }
    std::string SocketURL() const override { return ActiveBuildConfig<TEnvConfig>::SocketURL(); }
    std::string ConfiguredCookie() const override { return ActiveBuildConfig<TEnvConfig>::Cookie(); }
    void SetServer(const std::string& socketURL, const std::string& cookie) override {
        if (auto& config = TEnvConfig::activeConfig) {
            config->socketURL = socketURL;
            if constexpr (requires { config->awsalbcookie = cookie; }) {
                config->awsalbcookie = cookie;
            }
        }
    }

    void CheckIn(const std::string& body, RestClient::Success onSuccess, RestClient::Failure onFailed) override {
        TApi::Instance().CheckIn(body, std::move(onSuccess), std::move(onFailed));
    }
    void Reconnect(const std::string& body, RestClient::Success onSuccess, RestClient::Failure onFailed) override {
        TApi::Instance().Reconnect(body, std::move(onSuccess), std::move(onFailed));
    }

  protected:
    // The live table (null once the session dropped it) and the table's encoder.
    auto Live() const { return TContainer::Instance().GetTable(tableName_); }
    auto Encoder() const { return TEncoderLocator::GetGameEncoder(table_.gameDefinition.gameType, table_.isRealTable); }

  private:

    TTable& table_;
    const std::string& tableName_;
};

}  // namespace Korvell::Session
