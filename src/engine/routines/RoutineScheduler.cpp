/*
 * Keeps started routines in records and resumes them from the frame phases. Resume makes a record
 * current and runs its innermost coroutine; when that waits, Suspend stores the wait in the
 * current record, and a later ResumeWhere pass picks the records whose wait is over. Finish
 * destroys the frames but only marks the record, which Compact erases. While iterating_ is above
 * zero, Finish leaves erasing to the outermost loop, because references and indices into the list
 * are still in use.
 */
#include "engine/routines/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/loop/Time.h"

namespace Korvell::Engine {

struct RoutineScheduler::Record {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    // Copied at the start, so that an error can be logged without touching the owner.
    std::string ownerName;
    Routine root;
    // The innermost suspended coroutine, which is the one to resume. It owns nothing; root owns
    // the frames.
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    const std::function<bool()>* predicate = nullptr;
    std::uint64_t frame = 0;
    std::uint64_t epoch = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

namespace {

// The record whose coroutine is executing, or null outside Resume. Suspend learns from it which
// routine is waiting.
thread_local RoutineScheduler::Record* tCurrent = nullptr;  // NOLINT
std::uint64_t gEpoch = 0;                                   // main thread only

std::string Describe(const std::string& owner) {
    return owner.empty() ? std::string("routine") : "routine on '" + owner + "'";
}

}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

bool RoutineScheduler::Suspend(std::coroutine_handle<> leaf, WaitKind kind, double until,
                               const std::function<bool()>* predicate) {
    Record* r = tCurrent;
    if (r == nullptr) {
        Logger::LogError("a routine waited without being started with StartRoutine; it goes on at once");
        return false;
    }
    r->leaf = leaf;
    r->kind = kind;
    r->until = until;
    r->predicate = predicate;
    // The frame and epoch stamps let a pass skip waits that began in the current frame or during
    // that same pass.
    r->frame = Time::frameCount();
    r->epoch = gEpoch;
    return true;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid() || routine.done()) {
        return {};
    }
    auto record = std::make_unique<Record>();
    record->id = ++lastId_;
    record->owner = owner;
    if (owner != nullptr) {
        record->ownerName = owner->gameObject().name();
    }
    record->leaf = routine.handle();
    record->root = std::move(routine);
    Record& r = *record;
    records_.push_back(std::move(record));
    const RoutineHandle handle{r.id};
    // Keeps Finish from erasing the record while r is still used below.
    ++iterating_;
    Resume(r);
    // Read before Compact, which frees the record of a finished routine.
    const bool finished = r.finished;
    --iterating_;
    if (iterating_ == 0 && needsCompact_) {
        Compact();
    }
    return finished ? RoutineHandle{} : handle;
}

void RoutineScheduler::Resume(Record& r) {
    // A running routine may start another, which resumes inside this call; afterwards the outer
    // one must be current again.
    Record* previous = tCurrent;
    tCurrent = &r;
    r.running = true;
    // The old wait is cleared first, because its predicate belongs to an awaiter that may be gone
    // once the coroutine continues.
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    r.leaf.resume();
    r.running = false;
    tCurrent = previous;
    if (r.root.done()) {
        // An uncaught exception of a nested routine is rethrown in its parent by await_resume, so
        // it arrives at the root's promise.
        if (auto error = r.root.handle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Logger::LogError(Describe(r.ownerName) + " failed: " + e.what());
            } catch (...) {
                Logger::LogError(Describe(r.ownerName) + " failed with an unknown exception");
            }
        }
        Finish(r);
    } else if (r.stopRequested) {
        // The frame could not be destroyed while it ran; now it is suspended and can go.
        Finish(r);
    }
}

void RoutineScheduler::Finish(Record& r) {
    if (r.finished) {
        return;
    }
    // Marked before the frame is destroyed, so a repeated Finish, for instance from a destructor
    // of one of its locals, returns at once.
    r.finished = true;
    r.kind = WaitKind::None;
    r.predicate = nullptr;
    r.leaf = {};
    // Destroying the root frame destroys nested routines it is awaiting.
    Routine dying = std::move(r.root);
    needsCompact_ = true;
    // Compact may free r, so r must not be used after this. The frame itself is held by dying
    // until the function returns.
    if (iterating_ == 0) {
        Compact();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* owner) {
    if (!handle.valid()) {
        return;
    }
    for (auto& r : records_) {
        if (r->id == handle.id && !r->finished && (owner == nullptr || r->owner == owner)) {
            if (r->running) {
                // A coroutine may be destroyed only while suspended, so Resume finishes this one
                // when it next waits or returns.
                r->stopRequested = true;
            } else {
                Finish(*r);
            }
            // Finish may have erased records, which invalidates the loop's iterator.
            return;
        }
    }
}

// A null owner selects the routines without an owner here, whereas in Stop it turns the owner
// check off.
void RoutineScheduler::StopAll(const Component* owner) {
    ++iterating_;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.owner == owner && !r.finished) {
            if (r.running) {
                r.stopRequested = true;
            } else {
                Finish(r);
            }
        }
    }
    --iterating_;
    if (iterating_ == 0 && needsCompact_) {
        Compact();
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& r : records_) {
        if (r->id == handle.id) {
            return !r->finished;
        }
    }
    return false;
}

std::size_t RoutineScheduler::activeCount() const {
    std::size_t n = 0;
    for (const auto& r : records_) {
        n += r->finished ? 0 : 1;
    }
    return n;
}

template <typename Eligible>
void RoutineScheduler::ResumeWhere(Eligible eligible) {
    // Each pass gets a new number. A routine that waits again during pass 7 is stamped 7 and
    // skipped by the test 7 >= 7; pass 8 may resume it. Without this, a nested pass could resume
    // it too early.
    const std::uint64_t passEpoch = ++gEpoch;
    ++iterating_;
    // Routines started during the pass are appended beyond this count and so wait for a later
    // pass.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.finished || r.running || r.epoch >= passEpoch) {
            continue;
        }
        bool go = false;
        try {
            go = eligible(r);
        } catch (const std::exception& e) {
            Logger::LogError(Describe(r.ownerName) + " wait condition failed: " + e.what());
            Finish(r);
            continue;
        } catch (...) {
            Logger::LogError(Describe(r.ownerName) + " wait condition failed with an unknown exception");
            Finish(r);
            continue;
        }
        if (go) {
            Resume(r);
        }
    }
    --iterating_;
    if (iterating_ == 0 && needsCompact_) {
        Compact();
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const std::uint64_t frame = Time::frameCount();
    const double now = Time::time();
    const double real = Time::realtimeSinceStartup();
    ResumeWhere([&](const Record& r) {
        // A wait begun in frame 10 is first considered in frame 11, even if its deadline has
        // already passed or its predicate has become true.
        if (r.frame >= frame) {
            return false;
        }
        switch (r.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                return now >= r.until;
            case WaitKind::Realtime:
                return real >= r.until;
            case WaitKind::Until:
                return r.predicate == nullptr || (*r.predicate)();
            case WaitKind::While:
                return r.predicate == nullptr || !(*r.predicate)();
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeFixedWaits() {
    ResumeWhere([](const Record& r) { return r.kind == WaitKind::FixedUpdate; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const Record& r) { return r.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    needsCompact_ = false;
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->finished; });
}

void RoutineScheduler::Clear() {
    ++iterating_;
    for (auto& r : records_) {
        if (!r->running) {
            Finish(*r);
        } else {
            r->stopRequested = true;
        }
    }
    --iterating_;
    Compact();
}

}  // namespace Korvell::Engine
