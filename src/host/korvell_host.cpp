// The C interface over HostModule: every entry point checks its handle and thread
// (ModuleRegistry) and catches everything.
#include "host/korvell_host.h"

#include "engine/platform/Reachability.h"
#include "engine/platform/Screen.h"
#include "host/HostModule.h"
#include "host/ModuleRegistry.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <exception>
#include <string>

namespace {

using Korvell::Host::HostModule;
using Korvell::Host::ModuleRegistry;

// Copies at most size - 1 bytes and always ends with a NUL: a 600-byte text in a 512-byte buffer
// keeps 511 bytes. A null or zero-sized buffer means the caller does not want the reason.
void CopyError(const std::string& text, char* error, size_t size) {
    if (error == nullptr || size == 0) {
        return;
    }
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(error, text.data(), n);
    error[n] = '\0';
}

// Translates the registry's refusals into the interface's status codes. There is no default case,
// so a Refusal without a case of its own comes out as KORVELL_FAILED.
korvell_status StatusOf(ModuleRegistry::Refusal refusal) {
    switch (refusal) {
        case ModuleRegistry::Refusal::None:
            return KORVELL_OK;
        case ModuleRegistry::Refusal::Unknown:
            return KORVELL_INVALID_ARGUMENT;
        case ModuleRegistry::Refusal::Destroyed:
            return KORVELL_DESTROYED;
        case ModuleRegistry::Refusal::WrongThread:
            return KORVELL_WRONG_THREAD;
        case ModuleRegistry::Refusal::Busy:
            return KORVELL_BUSY;
    }
    return KORVELL_FAILED;
}

// A main-thread call: `f(module)` returns a status, or true / false for OK / FAILED.
template <typename F>
korvell_status Call(korvell_module* handle, F&& f, bool reentrant = true) {
    // Holds the callable's own result. It counts only when the registry reports no refusal;
    // otherwise the refusal decides the status.
    korvell_status status = KORVELL_FAILED;
    const auto refusal = ModuleRegistry::OnMainThread(
        handle, reentrant, [&](HostModule& m) {
            try {
                // The branch has to be chosen at compile time, since a bool does not convert
                // implicitly to korvell_status and the second assignment would not compile for it.
                if constexpr (std::is_same_v<decltype(f(m)), bool>) {
                    status = f(m) ? KORVELL_OK : KORVELL_FAILED;
                } else {
                    status = f(m);
                }
            } catch (...) {
                // Caught inside the callable, so an exception from the module neither unwinds
                // through the registry nor reaches a C or JNI caller.
                status = KORVELL_FAILED;
            }
        });
    return refusal == ModuleRegistry::Refusal::None ? status : StatusOf(refusal);
}

// An any-thread call: `f(module)` runs under the registry's lock and must be short.
template <typename F>
korvell_status CallAnyThread(korvell_module* handle, F&& f) {
    // Starts as OK, unlike in Call, because `f` has no result to report here: a throw is the one
    // thing that changes it.
    korvell_status status = KORVELL_OK;
    const auto refusal = ModuleRegistry::OnAnyThread(handle, [&](HostModule& m) {
        try {
            f(m);
        } catch (...) {
            status = KORVELL_FAILED;
        }
    });
    return refusal == ModuleRegistry::Refusal::None ? status : StatusOf(refusal);
}

// A value out of range: the handle's own refusal first, else KORVELL_INVALID_ARGUMENT.
korvell_status BadValue(korvell_module* handle) {
    // The empty callable runs just for the registry's handle check. With a destroyed module and a
    // bad value the caller thus gets KORVELL_DESTROYED, not KORVELL_INVALID_ARGUMENT.
    const korvell_status status = CallAnyThread(handle, [](HostModule&) {});
    return status == KORVELL_OK ? KORVELL_INVALID_ARGUMENT : status;
}

}  // namespace

extern "C" {

int korvell_interface_version(void) {
    return KORVELL_INTERFACE_VERSION;
}

// Failure has two routes: HostModule::Create returns null and fills `why`, or something throws.
// Both end with the reason in `error` and a NULL result. On success the registry takes ownership
// and supplies the handle.
korvell_module* korvell_create(const korvell_options* options, char* error, size_t error_size) {
    try {
        HostModule::Options o;
        if (options != nullptr) {
            // A NULL field becomes an empty string, so HostModule cannot tell NULL from "". With
            // no options at all, the defaults of HostModule::Options stay.
            o.dataDir = options->data_dir != nullptr ? options->data_dir : "";
            o.sceneContentPath = options->scene_content_path != nullptr ? options->scene_content_path : "";
        }
        std::string why;
        auto module = HostModule::Create(o, &why);
        if (!module) {
            CopyError(why, error, error_size);
            return nullptr;
        }
        return ModuleRegistry::Add(std::move(module));
    } catch (const std::exception& e) {
        CopyError(e.what(), error, error_size);
    } catch (...) {
        CopyError("module creation failed", error, error_size);
    }
    return nullptr;
}

// `method` and `user` are captured by value because the callback runs long after this function has
// returned. Whatever `user` points to has to stay valid until the method is replaced or removed,
// or the module is destroyed.
korvell_status korvell_set_host_method(korvell_module* module, korvell_host_method method, void* user) {
    return Call(module, [&](HostModule& m) {
        if (method == nullptr) {
            m.SetHostMethod(nullptr);
        } else {
            m.SetHostMethod([method, user](std::string_view json) {
                // The copy lives for this one callback, so a host that wants to keep the text has
                // to copy it before returning.
                const std::string text(json);  // NUL-terminated for C callers
                method(text.c_str(), text.size(), user);
            });
        }
        return true;
    });
}

korvell_status korvell_set_record_monitor(korvell_module* module, korvell_record_monitor monitor, void* user) {
    return Call(module, [&](HostModule& m) {
        if (monitor == nullptr) {
            m.SetRecordMonitor(nullptr);
        } else {
            // Works like the host method's wrapper, with the bool turned into 1 or 0 for C; the
            // text again lasts just for the callback.
            m.SetRecordMonitor([monitor, user](std::string_view json, bool delivered) {
                const std::string text(json);
                monitor(text.c_str(), text.size(), delivered ? 1 : 0, user);
            });
        }
        return true;
    });
}

korvell_status korvell_set_vibrate_method(korvell_module* module, korvell_vibrate_method method, void* user) {
    return Call(module, [&](HostModule& m) {
        // A null `method` has to become an empty std::function. A lambda around it would look like
        // a set callback and then call through a null pointer.
        m.SetVibrateMethod(method == nullptr ? std::function<void()>() : [method, user] { method(user); });
        return true;
    });
}

korvell_status korvell_set_keep_awake_method(korvell_module* module, korvell_keep_awake_method method,
                                             void* user) {
    return Call(module, [&](HostModule& m) {
        // The same rule as for vibrate: NULL gives an empty function, and the bool reaches C as 1
        // or 0.
        m.SetKeepAwakeMethod(method == nullptr ? std::function<void(bool)>()
                                               : [method, user](bool on) { method(on ? 1 : 0, user); });
        return true;
    });
}

korvell_status korvell_call_from_platform(korvell_module* module, const char* data) {
    return Call(module, [&](HostModule& m) {
        // Tested inside Call, so a wrong thread or a destroyed handle is reported before the null
        // text. The other main-thread entry points order their argument checks the same way.
        if (data == nullptr) {
            return KORVELL_INVALID_ARGUMENT;
        }
        switch (m.CallFromPlatform(data)) {
            case HostModule::LaunchCall::Accepted:
                return KORVELL_OK;
            case HostModule::LaunchCall::Unreadable:
                return KORVELL_BAD_JSON;
            // Leaves the switch to share the KORVELL_FAILED below, which also covers a result
            // without a case.
            case HostModule::LaunchCall::Failed:
                break;
        }
        return KORVELL_FAILED;
    });
}

korvell_status korvell_application_state_did_change(korvell_module* module, const char* state) {
    return Call(module, [&](HostModule& m) {
        if (state == nullptr) {
            return KORVELL_INVALID_ARGUMENT;
        }
        return m.ApplicationStateDidChange(state) ? KORVELL_OK : KORVELL_FAILED;
    });
}

// Translates the C enum before the registry's lock is taken, so the locked part is a single setter
// call. Each case that leaves the switch has set `value`; a number without a case, such as 3,
// returns through BadValue.
korvell_status korvell_set_reachability(korvell_module* module, korvell_reachability reachability) {
    using Korvell::Engine::NetworkReachability;
    NetworkReachability value;
    switch (reachability) {
        case KORVELL_REACHABILITY_NONE:
            value = NetworkReachability::NotReachable;
            break;
        case KORVELL_REACHABILITY_CARRIER:
            value = NetworkReachability::ReachableViaCarrierDataNetwork;
            break;
        case KORVELL_REACHABILITY_LOCAL_NETWORK:
            value = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        default:
            return BadValue(module);
    }
    return CallAnyThread(module, [&](HostModule& m) { m.SetReachability(value); });
}

// Phase and coordinates are checked before the module is touched, on whatever thread the event
// arrives. BadValue still lets a bad handle win over a bad argument.
korvell_status korvell_pointer_event(korvell_module* module, int pointer_id, korvell_pointer_phase phase, float x,
                                     float y) {
    HostModule::PointerPhase p;
    switch (phase) {
        case KORVELL_POINTER_DOWN:
            p = HostModule::PointerPhase::Down;
            break;
        case KORVELL_POINTER_MOVE:
            p = HostModule::PointerPhase::Move;
            break;
        case KORVELL_POINTER_UP:
            p = HostModule::PointerPhase::Up;
            break;
        case KORVELL_POINTER_CANCEL:
            p = HostModule::PointerPhase::Cancel;
            break;
        default:
            return BadValue(module);
    }
    // NaN and infinity are stopped here, so the module receives finite coordinates. Negative or
    // off-screen positions are not filtered.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return BadValue(module);
    }
    return CallAnyThread(module, [&](HostModule& m) { m.PointerEvent(pointer_id, p, x, y); });
}

korvell_status korvell_set_screen_size(korvell_module* module, int width, int height) {
    return Call(module, [&](HostModule& m) {
        // Zero is refused as well; 1 by 1 is the smallest size that passes.
        if (width <= 0 || height <= 0) {
            return KORVELL_INVALID_ARGUMENT;
        }
        m.SetScreenSize(width, height);
        return KORVELL_OK;
    });
}

korvell_status korvell_set_safe_area_insets(korvell_module* module, int left, int top, int right, int bottom) {
    return Call(module, [&](HostModule& m) {
        // Zero is valid and means no unsafe strip at that edge. The insets are not compared with
        // the screen size here.
        if (left < 0 || top < 0 || right < 0 || bottom < 0) {
            return KORVELL_INVALID_ARGUMENT;
        }
        m.SetSafeAreaInsets(left, top, right, bottom);
        return KORVELL_OK;
    });
}

korvell_status korvell_set_orientation(korvell_module* module, korvell_orientation orientation) {
    using Korvell::Engine::ScreenOrientation;
    return Call(module, [&](HostModule& m) {
        // Each known orientation returns from its case, so reaching the end of the switch means
        // the value has none. This runs inside Call, which has already checked the handle, so
        // BadValue is not needed.
        switch (orientation) {
            case KORVELL_ORIENTATION_PORTRAIT:
                m.SetOrientation(ScreenOrientation::Portrait);
                return KORVELL_OK;
            case KORVELL_ORIENTATION_PORTRAIT_UPSIDE_DOWN:
                m.SetOrientation(ScreenOrientation::PortraitUpsideDown);
                return KORVELL_OK;
            case KORVELL_ORIENTATION_LANDSCAPE_LEFT:
                m.SetOrientation(ScreenOrientation::LandscapeLeft);
                return KORVELL_OK;
            case KORVELL_ORIENTATION_LANDSCAPE_RIGHT:
                m.SetOrientation(ScreenOrientation::LandscapeRight);
                return KORVELL_OK;
        }
        return KORVELL_INVALID_ARGUMENT;
    });
}

korvell_status korvell_install_bots(korvell_module* module, const char* game_name) {
    return Call(module, [&](HostModule& m) {
        if (game_name == nullptr) {
            return KORVELL_INVALID_ARGUMENT;
        }
        std::string why;
        // The interface has no error buffer for this call, so `why` is dropped. A false result is
        // reported as an invalid argument, not as KORVELL_FAILED, because the header ties it to
        // the game name.
        return m.InstallBots(game_name, &why) ? KORVELL_OK : KORVELL_INVALID_ARGUMENT;
    });
}

korvell_status korvell_start_recording(korvell_module* module, const char* path, size_t ring_events, char* error,
                                       size_t error_size) {
    return Call(module, [&](HostModule& m) {
        // An empty path is treated like NULL and gets a fixed reason. A path that is named but
        // cannot be recorded to gives KORVELL_FAILED with the module's own reason. When the handle
        // itself is refused, `error` is left untouched.
        if (path == nullptr || *path == '\0') {
            CopyError("no recording file named", error, error_size);
            return KORVELL_INVALID_ARGUMENT;
        }
        std::string why;
        if (!m.StartRecording(path, ring_events, &why)) {
            CopyError(why, error, error_size);
            return KORVELL_FAILED;
        }
        return KORVELL_OK;
    });
}

korvell_status korvell_stop_recording(korvell_module* module) {
    return Call(module, [](HostModule& m) {
        m.StopRecording();
        return true;
    });
}

korvell_status korvell_run_frame(korvell_module* module, float delta_seconds) {
    // The trailing false is Call's `reentrant`: a frame asked for from inside a module callback is
    // refused with KORVELL_BUSY, so frames do not nest.
    return Call(
        module, [&](HostModule& m) { return m.RunFrame(delta_seconds); }, false);
}

korvell_status korvell_run_loop(korvell_module* module, int frames_per_second, double max_seconds) {
    // Not reentrant either, for the same reason as a single frame. The call returns when the loop
    // has ended, so the main thread is occupied until then.
    return Call(
        module, [&](HostModule& m) { return m.RunLoop(frames_per_second, max_seconds); }, false);
}

korvell_status korvell_request_stop(korvell_module* module) {
    // Has to be an any-thread call: while korvell_run_loop holds the main thread, a stop from
    // another thread would otherwise be refused with KORVELL_WRONG_THREAD.
    return CallAnyThread(module, [](HostModule& m) { m.RequestStop(); });
}

korvell_status korvell_destroy(korvell_module* module) {
    // Goes straight to the registry instead of through Call, so it needs a catch of its own to
    // keep exceptions from the C caller.
    try {
        return StatusOf(ModuleRegistry::Destroy(module));
    } catch (...) {
        return KORVELL_FAILED;
    }
}

}  // extern "C"
