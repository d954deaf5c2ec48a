#pragma once

#include <string_view>

namespace Korvell::Common {

// `result_orientation` of the result record: how the host shows its result screen.
struct ResultOrientation {
    static constexpr std::string_view Portrait = "portrait";    // Ludo, Carrom
    static constexpr std::string_view Landscape = "landscape";  // Pool
};

}  // namespace Korvell::Common
