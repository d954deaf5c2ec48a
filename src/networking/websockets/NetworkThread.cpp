#include "networking/websockets/NetworkThread.h"

#include <pthread.h>

#include <boost/asio/executor_work_guard.hpp>
#include <exception>
#include <string>
#include <thread>

#include "common/debugger/Debug.h"

namespace Korvell::Networking::Websockets {

namespace {

struct Runner {
    boost::asio::io_context context{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{context.get_executor()};
    std::thread thread{[this] {
        pthread_setname_np(pthread_self(), "KorvellNet");
        for (;;) {
            try {
                context.run();
                return;
            } catch (const std::exception& e) {
                // A handler must not kill the network thread: log and keep serving.
                Common::Debugger::Debug::LogError(std::string("Network thread: ") + e.what());
            }
        }
    }};
};

}  // namespace

boost::asio::io_context& NetworkThread::Context() {
    static Runner* runner = [] {
        auto* created = new Runner();
        created->thread.detach();  // lives until the process exits
        return created;
    }();
    return runner->context;
}

}  // namespace Korvell::Networking::Websockets
