/* The module's C interface for a host app (a JNI bridge, the development launcher, a
 * test). One module per process. Every call is made on the host's main thread, except
 * korvell_request_stop, which any thread may call. No call throws or aborts: failures
 * are reported by the return value and, for korvell_create, the error buffer. */
#ifndef KORVELL_HOST_H
#define KORVELL_HOST_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct korvell_module korvell_module;

typedef enum korvell_status {
    KORVELL_OK = 0,
    KORVELL_INVALID_ARGUMENT = 1, /* a null module or text */
    KORVELL_FAILED = 2            /* the call failed inside the module (logged) */
} korvell_status;

typedef struct korvell_options {
    const char* data_dir;           /* stored settings folder; NULL: KORVELL_DATA_DIR or the default */
    const char* scene_content_path; /* JSON scene content replacing the shipped one; NULL: shipped */
} korvell_options;

/* The host's method (the `callParentAppNativeMethod` stand-in): receives each record the
 * module sends, one JSON text of `length` bytes (also NUL-terminated). */
typedef void (*korvell_host_method)(const char* json, size_t length, void* user);

/* Sees every record the module sends, with whether it reached the host method (in the
 * tovik environment records are only logged). For development hosts. */
typedef void (*korvell_record_monitor)(const char* json, size_t length, int delivered, void* user);

/* Creates the module and loads the launcher scene. NULL on failure, with the reason in
 * `error` (when given). */
korvell_module* korvell_create(const korvell_options* options, char* error, size_t error_size);

korvell_status korvell_set_host_method(korvell_module* module, korvell_host_method method, void* user);
korvell_status korvell_set_record_monitor(korvell_module* module, korvell_record_monitor monitor, void* user);

/* The launch record (JSON text), once per launch, after korvell_create. */
korvell_status korvell_call_from_platform(korvell_module* module, const char* data);

/* "didEnterBackground", "willEnterForeground", "didBecomeActive", "willResignActive". */
korvell_status korvell_application_state_did_change(korvell_module* module, const char* state);

/* Runs one frame that advances the frame clock by `delta_seconds` (>= 0). */
korvell_status korvell_run_frame(korvell_module* module, float delta_seconds);

/* Runs frames on the real clock, about `frames_per_second` a second, until
 * korvell_request_stop or `max_seconds` (<= 0: no limit). */
korvell_status korvell_run_loop(korvell_module* module, int frames_per_second, double max_seconds);

/* Ends korvell_run_loop after the current frame. Any thread. */
void korvell_request_stop(korvell_module* module);

/* Closes the module: scenes, content package, host method. NULL is ignored. */
void korvell_destroy(korvell_module* module);

#ifdef __cplusplus
}
#endif

#endif /* KORVELL_HOST_H */
