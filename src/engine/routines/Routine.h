#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Korvell::Engine {

// A routine: a C++20 coroutine that waits across frames. Write it as a function returning
// Routine and start it with Component::StartRoutine(Foo(args)); it runs at once up to its
// first wait, then resumes when the wait is over:
//
//     Routine Blink(Image* image) {
//         while (true) {
//             image->SetEnabled(!image->enabled());
//             co_await WaitForSeconds{0.5f};
//         }
//     }
//
// Awaiting another routine runs it as a nested step: co_await Fade(0.2f);
// An exception escaping a routine ends that routine only and is logged.
// Stopping a routine (StopRoutine, deactivating or destroying its owner) destroys its
// frame: the code after the pending wait never runs, and locals are destroyed.
// Lambdas that are coroutines must not capture (the lambda object would die before the
// frame); pass what they need as parameters. Main thread only.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    NestedAwaiter operator co_await() const noexcept { return NestedAwaiter{handle_}; }

    // Scheduler access.
    Handle handle() const { return handle_; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Resumes in the routine phase of the first frame whose frame clock (Time::time) has
// passed `seconds` from now; never in the frame in which it started waiting.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Like WaitForSeconds on the real clock (Time::realtimeSinceStartup), unaffected by the
// time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes in this frame's end-of-frame phase (after rendering), or the next frame's when
// awaited during that phase. Routines resume there in the order they were started.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes right after the next fixed step (after FixedUpdate and the physics step).
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds, otherwise checks it in the routine
// phase of each later frame. A throwing predicate ends the routine (logged).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Waits while the predicate holds (the negation of WaitUntil).
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    bool await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

}  // namespace Korvell::Engine
