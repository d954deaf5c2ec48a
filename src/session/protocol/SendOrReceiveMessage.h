#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Session {

// An emoji from a player, after the game's BaseModel fields: body of "sendMessage#"
// and of the server's "receiveMessage".
template <class BaseModel>
struct SendOrReceiveMessage : BaseModel {
    std::string emojiId;

    BOOST_DESCRIBE_CLASS(SendOrReceiveMessage, (BaseModel), (emojiId), (), ())
};

}  // namespace Korvell::Session
