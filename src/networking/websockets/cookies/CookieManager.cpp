#include "networking/websockets/cookies/CookieManager.h"

#include <boost/json.hpp>

namespace Korvell::Networking::Websockets::Cookies {

std::string CookieManager::GetAwsAlbCookieData(const std::string& gameId, const std::string& cookie) {
    boost::json::object body;
    body["gameId"] = gameId;
    body["cookie"] = cookie;
    return std::string(ProtocolNames::AwsAlbCookie) + "#" + boost::json::serialize(body);
}

}  // namespace Korvell::Networking::Websockets::Cookies
