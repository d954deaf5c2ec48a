#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Korvell::Engine {

// The road to the host application: a function taking one outbound JSON text, registered
// by the host layer (the C ABI, the development launcher, a test). Any thread; the
// function is called on the sending thread, outside any engine lock.
class HostCallback {
  public:
    using Function = std::function<void(std::string_view json)>;

    static void Set(Function function);
    static bool IsSet();
    // Returns false (and drops the text) when no host is registered or the function threw.
    static bool Send(std::string_view json);
};

}  // namespace Korvell::Engine
