#include "networking/websockets/NetworkThread.h"

#include <pthread.h>

#include <openssl/ssl.h>

#include <boost/asio/executor_work_guard.hpp>
#include <cstdlib>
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

Runner* gRunner = nullptr;

// At exit the thread is stopped and joined before OpenSSL's own exit handler frees its
// locks: a socket released on the network thread while OpenSSL tears down would touch
// freed memory. atexit handlers run in reverse order of registration, and OpenSSL is
// initialised (registering its handler) just before this one is registered.
void StopAtExit() {
    Runner* runner = gRunner;
    if (runner == nullptr || !runner->thread.joinable()) {
        return;
    }
    runner->work.reset();
    runner->context.stop();
    if (runner->thread.get_id() == std::this_thread::get_id()) {
        runner->thread.detach();  // exit() called from a handler: it cannot join itself
    } else {
        runner->thread.join();
    }
}

}  // namespace

boost::asio::io_context& NetworkThread::Context() {
    static Runner* runner = [] {
        OPENSSL_init_ssl(0, nullptr);
        gRunner = new Runner();  // never destroyed: no socket outlives its io_context
        std::atexit(StopAtExit);
        return gRunner;
    }();
    return runner->context;
}

}  // namespace Korvell::Networking::Websockets
