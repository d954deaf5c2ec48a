/*
 * Declares the builder of the cookie frame together with two frame names; in the built frame '#'
 * separates the name from its JSON body.
 */
#pragma once

#include <string>
#include <string_view>

namespace Korvell::Networking::Websockets::Cookies {

class CookieManager {
  public:
    struct ProtocolNames {
        static constexpr std::string_view AwsAlbCookie = "awsAlbCookie";
        static constexpr std::string_view AwsAlbCookieAck = "awsAlbCookieAck";
    };

    // "awsAlbCookie#" followed by {"gameId":...,"cookie":...}.
    static std::string GetAwsAlbCookieData(const std::string& gameId, const std::string& cookie);
};

}  // namespace Korvell::Networking::Websockets::Cookies
