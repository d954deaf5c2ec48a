/*
 * Routes actions to the main thread through an installed backend or, without one,
 * MainThreadDispatcher. Each call copies the backend under the lock and uses the copy after
 * releasing it, so a backend may call the gateway again without deadlock. Empty actions are
 * dropped first.
 */
#include "session/services/MainThreadGateway.h"

#include <mutex>
#include <utility>

#include "common/debugger/Debug.h"
#include "common/dispatch/MainThreadDispatcher.h"

namespace Korvell::Session {

namespace {

std::mutex gMutex;
MainThreadGateway::Backend gBackend;

MainThreadGateway::Backend Current() {
    std::lock_guard lock(gMutex);
    return gBackend;
}

}  // namespace

void MainThreadGateway::Dispatch(Action action) {
    if (!action) {
        return;
    }
    auto backend = Current();
    if (backend.dispatch) {
        backend.dispatch(std::move(action));
    } else {
        Common::MainThreadDispatcher::DispatchOnMainThread(std::move(action));
    }
}

void MainThreadGateway::DispatchKept(Action action) {
    if (!action) {
        return;
    }
    auto backend = Current();
    if (backend.dispatch) {
        backend.dispatch(std::move(action));
    } else {
        Common::MainThreadDispatcher::DispatchKeptOnMainThread(std::move(action));
    }
}

void MainThreadGateway::DispatchKeyed(const std::string& key, Action action, KeyPolicy policy) {
    if (!action) {
        return;
    }
    auto backend = Current();
    if (backend.dispatch) {
        // The key and policy are not passed on, so the backend receives every keyed action,
        // including ones a policy would have merged.
        backend.dispatch(std::move(action));
    } else {
        Common::MainThreadDispatcher::DispatchOnMainThread(key, std::move(action), policy);
    }
}

void MainThreadGateway::ClearDispatchList() {
    auto backend = Current();
    if (backend.clear) {
        backend.clear();
    } else if (!backend.dispatch) {
        // Skipped for a backend with dispatch but no clear, since its actions never entered this
        // queue.
        Common::MainThreadDispatcher::ClearDispatchList();
    }
}

void MainThreadGateway::SetBackend(Backend backend) {
    std::lock_guard lock(gMutex);
    gBackend = std::move(backend);
}

}  // namespace Korvell::Session
