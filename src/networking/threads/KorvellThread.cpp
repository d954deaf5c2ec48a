/*
 * Wraps one std::thread with a cooperative stop. Start launches RunThread with a reference to the
 * object, Abort raises a flag that SleepFor watches, and Join waits for the end. The flag is never
 * cleared, so an object serves for one run.
 */
#include "networking/threads/KorvellThread.h"

#include <pthread.h>

#include <chrono>

namespace Korvell::Networking::Websockets {

KorvellThread::~KorvellThread() {
    // The running thread holds a reference, so when the destructor runs the body has
    // returned: joining is immediate, and on the thread itself the handle is detached.
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }
}

bool KorvellThread::Start() {
    std::shared_ptr<KorvellThread> self = weak_from_this().lock();
    if (!self) {
        return false;
    }
    std::lock_guard lock(mutex_);
    if (started_) {
        return false;
    }
    started_ = true;
    // Set before the thread exists; set afterwards, it could overwrite the false of a body that
    // had already returned.
    alive_ = true;
    thread_ = std::thread([self]() mutable {
        pthread_setname_np(pthread_self(), "KorvellThread");
        self->RunThread();
        self->alive_ = false;
        self.reset();
    });
    // Kept separately because Join moves thread_ away, while IsCurrentThread must still work.
    threadId_ = thread_.get_id();
    return true;
}

void KorvellThread::Join() {
    if (IsCurrentThread()) {
        return;
    }
    // A second joiner waits here until the first has finished. The join itself runs without
    // mutex_, which the thread needs in SleepFor.
    std::lock_guard joinLock(joinMutex_);
    std::thread toJoin;
    {
        std::lock_guard lock(mutex_);
        toJoin = std::move(thread_);
    }
    if (toJoin.joinable()) {
        toJoin.join();
    }
}

void KorvellThread::Abort() {
    {
        std::lock_guard lock(mutex_);
        // Changed under the mutex so that a sleeper between its test and its wait cannot miss the
        // notification.
        aborted_ = true;
    }
    wake_.notify_all();
}

bool KorvellThread::IsAlive() const {
    return alive_;
}

bool KorvellThread::IsAborted() const {
    return aborted_;
}

bool KorvellThread::IsCurrentThread() const {
    std::lock_guard lock(mutex_);
    return started_ && threadId_ == std::this_thread::get_id();
}

bool KorvellThread::SleepFor(int32_t milliseconds) {
    std::unique_lock lock(mutex_);
    if (milliseconds > 0) {
        wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return aborted_.load(); });
    }
    return !aborted_;
}

}  // namespace Korvell::Networking::Websockets
