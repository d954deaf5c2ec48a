/*
 * Builds the text frame that carries a game's cookie: the frame name, a '#', then the body written
 * as JSON from a filled-in struct.
 */
#include "networking/websockets/cookies/CookieManager.h"

#include "common/json/JsonRecord.h"
#include "networking/websockets/cookies/AwsAlbCookie.h"

namespace Korvell::Networking::Websockets::Cookies {

std::string CookieManager::GetAwsAlbCookieData(const std::string& gameId, const std::string& cookie) {
    AwsAlbCookie body;
    body.gameId = gameId;
    body.cookie = cookie;
    return std::string(ProtocolNames::AwsAlbCookie) + "#" + Common::Json::Write(body);
}

}  // namespace Korvell::Networking::Websockets::Cookies
