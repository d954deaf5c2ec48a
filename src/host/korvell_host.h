/* The module's C interface for a host app (the JNI bridge, the development launcher, a
 * test). One module per process.
 *
 * Threads. The thread that calls korvell_create is the module's main thread: every call
 * that names a module is made there, except those marked "any thread". A call from
 * another thread is refused with KORVELL_WRONG_THREAD and does nothing. The module's
 * callbacks (host method, record monitor, vibrate, keep awake) run on the main thread,
 * inside the call that caused them (mostly korvell_run_frame).
 *
 * Handles. A handle stays a valid argument after korvell_destroy: every later call with
 * it is refused with KORVELL_DESTROYED; NULL or a value korvell_create never returned
 * gives KORVELL_INVALID_ARGUMENT. No call throws or aborts. */
#ifndef KORVELL_HOST_H
#define KORVELL_HOST_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The interface this header describes. A host compares it with korvell_interface_version()
 * before anything else; a different value is a module built for another interface. */
#define KORVELL_INTERFACE_VERSION 2

typedef struct korvell_module korvell_module;

typedef enum korvell_status {
    KORVELL_OK = 0,
    KORVELL_INVALID_ARGUMENT = 1, /* a null or unknown module, a null text, a value out of range */
    KORVELL_FAILED = 2,           /* the call failed inside the module (logged) */
    KORVELL_WRONG_THREAD = 3,     /* a main-thread call made on another thread; nothing done */
    KORVELL_DESTROYED = 4,        /* the module was destroyed; nothing done */
    KORVELL_BUSY = 5,             /* made from inside one of the module's callbacks where it
                                     cannot run (a frame, a loop, destroy); nothing done */
    KORVELL_BAD_JSON = 6          /* korvell_call_from_platform: the record cannot be read (the
                                     module logs it and sends nothing, as for any such record) */
} korvell_status;

typedef enum korvell_reachability {
    KORVELL_REACHABILITY_NONE = 0,
    KORVELL_REACHABILITY_CARRIER = 1,      /* mobile data */
    KORVELL_REACHABILITY_LOCAL_NETWORK = 2 /* Wi-Fi, Ethernet; the value until the host reports one */
} korvell_reachability;

typedef enum korvell_pointer_phase {
    KORVELL_POINTER_DOWN = 0,
    KORVELL_POINTER_MOVE = 1,
    KORVELL_POINTER_UP = 2,
    KORVELL_POINTER_CANCEL = 3 /* the gesture was taken away: lifted without a click */
} korvell_pointer_phase;

typedef enum korvell_orientation {
    KORVELL_ORIENTATION_PORTRAIT = 0,
    KORVELL_ORIENTATION_PORTRAIT_UPSIDE_DOWN = 1,
    KORVELL_ORIENTATION_LANDSCAPE_LEFT = 2,
    KORVELL_ORIENTATION_LANDSCAPE_RIGHT = 3
} korvell_orientation;

typedef struct korvell_options {
    const char* data_dir;           /* the app's persistent data folder (settings); created when
                                       missing. NULL: KORVELL_DATA_DIR or the desktop default */
    const char* scene_content_path; /* JSON scene content replacing the shipped one; NULL: shipped */
} korvell_options;

/* The host's method (the `callParentAppNativeMethod` stand-in): receives each record the
 * module sends, one JSON text of `length` bytes (also NUL-terminated). */
typedef void (*korvell_host_method)(const char* json, size_t length, void* user);

/* Sees every record the module sends, with whether it reached the host method (in the
 * tovik environment records are only logged). For development hosts. */
typedef void (*korvell_record_monitor)(const char* json, size_t length, int delivered, void* user);

/* One short vibration pulse. A stronger vibration is several pulses 0.02 s apart. */
typedef void (*korvell_vibrate_method)(void* user);

/* The game wants the screen kept on (1) or left to the system's sleep setting (0).
 * Called each time that wish changes. */
typedef void (*korvell_keep_awake_method)(int keep_awake, void* user);

/* KORVELL_INTERFACE_VERSION of the module's build. Any thread, no module needed. */
int korvell_interface_version(void);

/* Creates the module and loads the launcher scene; the calling thread becomes its main
 * thread. NULL on failure (a module exists already, the data folder cannot be made, the
 * scene content cannot be read), with the reason in `error` (when given). */
korvell_module* korvell_create(const korvell_options* options, char* error, size_t error_size);

/* Callbacks out; NULL removes one. Main thread. */
korvell_status korvell_set_host_method(korvell_module* module, korvell_host_method method, void* user);
korvell_status korvell_set_record_monitor(korvell_module* module, korvell_record_monitor monitor, void* user);
korvell_status korvell_set_vibrate_method(korvell_module* module, korvell_vibrate_method method, void* user);
korvell_status korvell_set_keep_awake_method(korvell_module* module, korvell_keep_awake_method method,
                                             void* user);

/* The launch record (JSON text), once per launch, after korvell_create. Main thread. */
korvell_status korvell_call_from_platform(korvell_module* module, const char* data);

/* "didEnterBackground", "willEnterForeground", "didBecomeActive", "willResignActive"
 * (any other text does nothing). Main thread. */
korvell_status korvell_application_state_did_change(korvell_module* module, const char* state);

/* The device's network. Any thread. While it is KORVELL_REACHABILITY_NONE a lost match
 * connection waits, sending nothing, until the host reports a network again. */
korvell_status korvell_set_reachability(korvell_module* module, korvell_reachability reachability);

/* One pointer (touch or mouse) event in screen pixels, origin at the top left, as the
 * platform reports them; delivered in the next frame's input phase. Any thread. */
korvell_status korvell_pointer_event(korvell_module* module, int pointer_id, korvell_pointer_phase phase,
                                     float x, float y);

/* The screen in pixels (both > 0), the unsafe strips at its edges in pixels (each >= 0;
 * the safe area keeps them through later size changes) and its current orientation.
 * Main thread. */
korvell_status korvell_set_screen_size(korvell_module* module, int width, int height);
korvell_status korvell_set_safe_area_insets(korvell_module* module, int left, int top, int right, int bottom);
korvell_status korvell_set_orientation(korvell_module* module, korvell_orientation orientation);

/* Development hosts and tests: the local seat of the following launches of `game_name`
 * is played by the game's bot. KORVELL_INVALID_ARGUMENT for a game this build does not
 * link or that has no bot. Main thread. */
korvell_status korvell_install_bots(korvell_module* module, const char* game_name);

/* Records the session to the file at `path`: one JSON line per event (frames in and out,
 * REST requests and answers, records for the host, app states, reachability, pointer
 * events, the launch), each written and flushed as it happens, with the auth token and
 * cookie values masked. `ring_events` > 0 bounds the file: it keeps about the newest that
 * many events (such a recording is evidence, not replayable). Start it before
 * korvell_call_from_platform to record the launch. A running recording is ended first.
 * KORVELL_FAILED (reason in `error`, when given) when the file cannot be written.
 * Main thread. */
korvell_status korvell_start_recording(korvell_module* module, const char* path, size_t ring_events, char* error,
                                       size_t error_size);
/* Ends the recording (its end line is written); also done by korvell_destroy. Main thread. */
korvell_status korvell_stop_recording(korvell_module* module);

/* Runs one frame that advances the frame clock by `delta_seconds` (< 0 counts as 0).
 * Main thread. */
korvell_status korvell_run_frame(korvell_module* module, float delta_seconds);

/* Runs frames on the real clock, about `frames_per_second` a second, until
 * korvell_request_stop or `max_seconds` (<= 0: no limit). Main thread. */
korvell_status korvell_run_loop(korvell_module* module, int frames_per_second, double max_seconds);

/* Ends korvell_run_loop after the current frame (a stop before the loop ends it after
 * its first frame). Any thread. */
korvell_status korvell_request_stop(korvell_module* module);

/* Closes the module: scenes, content package, callbacks; the host's device services
 * return to the desktop ones. Main thread, never from inside a module callback. */
korvell_status korvell_destroy(korvell_module* module);

#ifdef __cplusplus
}
#endif

#endif /* KORVELL_HOST_H */
