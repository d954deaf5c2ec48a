#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

// A close request that carries only a reason. Kept for hosts that read it; no flow sends it.
struct CloseClientData {
    std::string reason;
};

BOOST_DESCRIBE_STRUCT(CloseClientData, (), (reason))

}  // namespace Korvell::Common
