/*
 * Builds one room registry per factory and picks among them by request path or by a key in the
 * check-in body. Both lookups walk the games in registration order and take the first match.
 */
#include "devserver/rooms/GameCatalogue.h"

#include <boost/json.hpp>
#include <stdexcept>

namespace Korvell::DevServer {

GameCatalogue::GameCatalogue(RoomHost& host, std::vector<std::unique_ptr<RoomFactory>> factories,
                             const ServerOptions& options, const std::string& hostAddress) {
    if (factories.empty())
        throw std::invalid_argument("no game is registered");
    for (auto& factory : factories) {
        const std::string path(factory->SocketPath());
        // Reusing the route lookup also refuses a path below an earlier one, such as "/ludo/x"
        // after "/ludo".
        if (ForTarget(path))
            throw std::invalid_argument("two games at " + path);
        games_.push_back(std::make_unique<RoomRegistry>(host, std::move(factory), options, hostAddress));
    }
}

RoomRegistry* GameCatalogue::ForTarget(std::string_view target) const {
    const std::string_view path = target.substr(0, target.find('?'));
    for (const auto& game : games_) {
        const std::string_view own = game->SocketPath();
        // With "/ludo" registered, "/ludo" and "/ludo/5" match but "/ludo2" does not, because '/'
        // must follow the prefix.
        if (path.substr(0, own.size()) == own && (path.size() == own.size() || path[own.size()] == '/'))
            return game.get();
    }
    return nullptr;
}

RoomRegistry& GameCatalogue::ForCheckIn(std::string_view body) const {
    boost::system::error_code ec;
    const boost::json::value value = boost::json::parse(body, ec);
    if (!ec && value.is_object())
        for (const auto& game : games_)
            if (value.as_object().contains(game->CheckInKey()))
                return *game;
    // front() is valid because the constructor throws on an empty factory list.
    return *games_.front();
}

}  // namespace Korvell::DevServer
