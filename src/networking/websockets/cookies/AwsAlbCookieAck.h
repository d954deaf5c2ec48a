#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Korvell::Networking::Websockets::Cookies {

// The server's "awsAlbCookieAck" message body (not read by the client).
struct AwsAlbCookieAck {
    std::string awsAlbCookie;
    std::string hostAdd;
};
BOOST_DESCRIBE_STRUCT(AwsAlbCookieAck, (), (awsAlbCookie, hostAdd))

}  // namespace Korvell::Networking::Websockets::Cookies
