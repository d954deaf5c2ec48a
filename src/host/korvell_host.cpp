// The C interface over HostModule: every entry point catches everything.
#include "host/korvell_host.h"

#include "host/HostModule.h"

#include <cstring>
#include <exception>
#include <string>

struct korvell_module {
    std::unique_ptr<Korvell::Host::HostModule> module;
};

namespace {

void CopyError(const std::string& text, char* error, size_t size) {
    if (error == nullptr || size == 0) {
        return;
    }
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(error, text.data(), n);
    error[n] = '\0';
}

template <typename F>
korvell_status Call(korvell_module* m, F&& f) {
    if (m == nullptr || !m->module) {
        return KORVELL_INVALID_ARGUMENT;
    }
    try {
        return f(*m->module) ? KORVELL_OK : KORVELL_FAILED;
    } catch (...) {
        return KORVELL_FAILED;
    }
}

}  // namespace

extern "C" {

korvell_module* korvell_create(const korvell_options* options, char* error, size_t error_size) {
    try {
        Korvell::Host::HostModule::Options o;
        if (options != nullptr) {
            o.dataDir = options->data_dir != nullptr ? options->data_dir : "";
            o.sceneContentPath = options->scene_content_path != nullptr ? options->scene_content_path : "";
        }
        std::string why;
        auto module = Korvell::Host::HostModule::Create(o, &why);
        if (!module) {
            CopyError(why, error, error_size);
            return nullptr;
        }
        return new korvell_module{std::move(module)};
    } catch (const std::exception& e) {
        CopyError(e.what(), error, error_size);
    } catch (...) {
        CopyError("module creation failed", error, error_size);
    }
    return nullptr;
}

korvell_status korvell_set_host_method(korvell_module* module, korvell_host_method method, void* user) {
    return Call(module, [&](Korvell::Host::HostModule& m) {
        if (method == nullptr) {
            m.SetHostMethod(nullptr);
        } else {
            m.SetHostMethod([method, user](std::string_view json) {
                const std::string text(json);  // NUL-terminated for C callers
                method(text.c_str(), text.size(), user);
            });
        }
        return true;
    });
}

korvell_status korvell_set_record_monitor(korvell_module* module, korvell_record_monitor monitor,
                                          void* user) {
    return Call(module, [&](Korvell::Host::HostModule& m) {
        if (monitor == nullptr) {
            m.SetRecordMonitor(nullptr);
        } else {
            m.SetRecordMonitor([monitor, user](std::string_view json, bool delivered) {
                const std::string text(json);
                monitor(text.c_str(), text.size(), delivered ? 1 : 0, user);
            });
        }
        return true;
    });
}

korvell_status korvell_call_from_platform(korvell_module* module, const char* data) {
    if (data == nullptr) {
        return KORVELL_INVALID_ARGUMENT;
    }
    return Call(module, [&](Korvell::Host::HostModule& m) { return m.CallFromPlatform(data); });
}

korvell_status korvell_application_state_did_change(korvell_module* module, const char* state) {
    if (state == nullptr) {
        return KORVELL_INVALID_ARGUMENT;
    }
    return Call(module, [&](Korvell::Host::HostModule& m) { return m.ApplicationStateDidChange(state); });
}

korvell_status korvell_run_frame(korvell_module* module, float delta_seconds) {
    return Call(module, [&](Korvell::Host::HostModule& m) { return m.RunFrame(delta_seconds); });
}

korvell_status korvell_run_loop(korvell_module* module, int frames_per_second, double max_seconds) {
    return Call(module,
                [&](Korvell::Host::HostModule& m) { return m.RunLoop(frames_per_second, max_seconds); });
}

void korvell_request_stop(korvell_module* module) {
    if (module != nullptr && module->module) {
        module->module->RequestStop();
    }
}

void korvell_destroy(korvell_module* module) {
    try {
        delete module;
    } catch (...) {
    }
}

}  // extern "C"
