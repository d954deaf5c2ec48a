#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace Korvell::Networking::Websockets {

// One operating-system thread (named "KorvellThread") whose body is RunThread.
//
// Lifetime: the object must be owned by a std::shared_ptr before Start; the running
// thread holds a reference to it, so the object outlives its own thread. Stopping is
// cooperative: Abort sets a cancellation flag and wakes an interruptible sleep; it never
// waits. Join waits for the thread and is a no-op on the thread itself, so a thread
// can never join itself.
class KorvellThread : public std::enable_shared_from_this<KorvellThread> {
  public:
    KorvellThread(const KorvellThread&) = delete;
    KorvellThread& operator=(const KorvellThread&) = delete;
    virtual ~KorvellThread();

    // Starts the thread once; later calls and calls on an object not owned by a
    // shared_ptr return false.
    bool Start();
    // Waits until RunThread has returned. Returns at once on the thread itself, when
    // never started, or when already joined. Any thread.
    void Join();
    // Requests a stop and wakes a sleeping thread. Any thread, never blocks.
    void Abort();
    // True from Start until RunThread returns.
    bool IsAlive() const;
    bool IsAborted() const;
    // True when called on this object's own thread.
    bool IsCurrentThread() const;

    virtual void RunThread() = 0;
    virtual void EndTime() = 0;
    virtual void updateTime(int32_t timeUnit) = 0;
    virtual void CountDown(int32_t counter) = 0;
    virtual void Execute() = 0;

  protected:
    KorvellThread() = default;

    // Sleeps `milliseconds` (steady clock); returns false early once aborted.
    bool SleepFor(int32_t milliseconds);

  private:
    mutable std::mutex mutex_;  // guards thread_, threadId_, started_
    std::condition_variable wake_;
    std::mutex joinMutex_;
    std::thread thread_;
    std::thread::id threadId_;
    bool started_ = false;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> alive_{false};
};

}  // namespace Korvell::Networking::Websockets
