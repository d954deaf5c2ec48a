#pragma once

#include <initializer_list>
#include <map>
#include <memory>

#include "session/queue/SessionCommand.h"

namespace Korvell::Session {

// A service's post-execute steps by the number the command queue passes back: data
// instead of a switch. A number without a step does nothing.
template <class TService>
class StepTable {
  public:
    using Cmd = std::shared_ptr<SessionCommand>;
    using Step = void (TService::*)(const Cmd&);

    StepTable(std::initializer_list<std::pair<const int, Step>> steps) : steps_(steps) {}

    void Run(TService& service, int identifier, const Cmd& command) const {
        if (auto found = steps_.find(identifier); found != steps_.end()) {
            (service.*(found->second))(command);
        }
    }

  private:
    std::map<int, Step> steps_;
};

}  // namespace Korvell::Session
