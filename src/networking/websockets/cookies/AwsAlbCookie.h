#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Korvell::Networking::Websockets::Cookies {

// The client's "awsAlbCookie" message body.
struct AwsAlbCookie {
    std::string gameId;
    std::string cookie;
};
BOOST_DESCRIBE_STRUCT(AwsAlbCookie, (), (gameId, cookie))

}  // namespace Korvell::Networking::Websockets::Cookies
