/*
 * Maps names to channels and passes each call on to the one named. GetIOHandler returns an owning
 * pointer and releases the lock, so the forwarding methods run the channel's work unlocked, and a
 * channel dropped from the map meanwhile stays alive until the call ends. CloseAllConnections
 * instead holds the lock throughout, which fixes the lock order: map first, then channel.
 */
#include "networking/websockets/ConnectionManager.h"

#include "common/debugger/Debug.h"
#include "networking/websockets/ChannelStatus.h"
#include "networking/websockets/IOHandler.h"

namespace Korvell::Networking::Websockets {

using Common::Debugger::Debug;

ConnectionManager& ConnectionManager::Instance() {
    // Never destroyed: timer threads and socket events may still reach it during exit.
    static ConnectionManager* instance = new ConnectionManager();
    return *instance;
}

void ConnectionManager::CreateConnection(const Configuration& configuration,
                                         std::shared_ptr<IOListener> ioListener,
                                         const std::string& serverName) {
    std::shared_ptr<IOHandler> channel;
    {
        std::lock_guard lock(mutex_);
        if (ioDictionary.count(serverName) != 0) {
            Debug::LogError("CreateConnection: a channel is already registered under " + serverName);
            return;
        }
        channel = std::make_shared<IOHandler>(serverName);
        ioDictionary.emplace(serverName, channel);
    }
    // Runs outside the lock, so a slow connect holds up no other lookup. The name is already
    // registered, so the time-out and the socket events can find the channel.
    channel->Connect(configuration, std::move(ioListener), false);
}

void ConnectionManager::ConnectWith(const std::string& serverName, bool reConnect) {
    if (auto channel = GetIOHandler(serverName)) {
        channel->Connect(channel->GetConfiguration(), channel->GetListener(), reConnect);
    }
}

void ConnectionManager::WriteDataOnServer(const std::string& serverName, const std::string& data) {
    if (auto channel = GetIOHandler(serverName)) {
        channel->WriteData(data);
    }
}

void ConnectionManager::WriteInitialDataOn(const std::string& serverName, const std::string& data) {
    if (auto channel = GetIOHandler(serverName)) {
        channel->WriteInitialData(data);
    }
}

void ConnectionManager::CloseConnectionBy(const std::string& serverName) {
    if (auto channel = GetIOHandler(serverName)) {
        channel->CloseConnection();
        // CloseConnection leaves the status Closed and TimeOut reports only on Empty, so closing
        // on request does not reach the listener as a failure.
        channel->TimeOut();
    }
}

void ConnectionManager::ResetHeartBeatBy(const std::string& serverName) {
    if (auto channel = GetIOHandler(serverName)) {
        channel->ResetHeartBeat();
    }
}

void ConnectionManager::SetHBFailCount(int32_t, const std::string& serverName) {
    if (auto channel = GetIOHandler(serverName)) {
        channel->HeartBeatMissed();
    }
}

void ConnectionManager::SendHeartBeatTo(const std::string& serverName) {
    if (auto channel = GetIOHandler(serverName)) {
        channel->SendHeartBeat();
    }
}

void ConnectionManager::CloseAllConnections() {
    std::lock_guard lock(mutex_);
    for (auto& [name, channel] : ioDictionary) {
        // Set first because CloseConnection returns early on Closed: an already closed channel
        // then still has its socket closed and its timers removed. Set again afterwards because
        // CloseConnection itself ends in Closed.
        channel->SetStatus(ChannelStatus::UnReg);
        channel->CloseConnection();
        channel->SetStatus(ChannelStatus::UnReg);
    }
    ioDictionary.clear();
}

std::shared_ptr<IOHandler> ConnectionManager::GetIOHandler(const std::string& serverName) const {
    std::lock_guard lock(mutex_);
    auto found = ioDictionary.find(serverName);
    return found == ioDictionary.end() ? nullptr : found->second;
}

}  // namespace Korvell::Networking::Websockets
