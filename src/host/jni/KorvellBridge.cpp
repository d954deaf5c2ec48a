// The natives of korvell.host.KorvellModule over the C interface, registered when the
// JVM loads the library. Each one passes its handle and arguments on and returns the
// interface's status; the thread and handle rules are the C interface's.
#include "host/jni/JavaHost.h"
#include "host/jni/JniStrings.h"
#include "host/korvell_host.h"

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>

namespace {

using Korvell::Host::Jni::JavaHost;
using Korvell::Host::Jni::JniStrings;

constexpr const char* kModuleClass = "korvell/host/KorvellModule";

// The Java side of the live module (one per process); guarded for the any-thread calls.
std::mutex gHostMutex;
// The module's callbacks hold a raw pointer to this object as their `user`, so it has to outlive
// the module's last call out.
std::unique_ptr<JavaHost> gHost;

// Turns the jlong that Create returned back into the handle, through uintptr_t so that it also
// fits where pointers are 32 bits wide. Nothing is dereferenced here: 0 becomes NULL, which the C
// interface refuses with KORVELL_INVALID_ARGUMENT.
korvell_module* ModuleOf(jlong handle) {
    return reinterpret_cast<korvell_module*>(static_cast<std::uintptr_t>(handle));
}

// `user` is the JavaHost that Create registered together with this function; the same holds for
// the two callbacks below.
void OnRecord(const char* json, size_t length, void* user) {
    static_cast<JavaHost*>(user)->Deliver(std::string_view(json, length));
}
void OnVibrate(void* user) {
    static_cast<JavaHost*>(user)->Vibrate();
}
void OnKeepAwake(int keepAwake, void* user) {
    static_cast<JavaHost*>(user)->KeepAwake(keepAwake != 0);
}

// ThrowNew just marks the exception as pending and native code runs on, so the caller has to
// return right after this. When the class is not found, FindClass has already left an exception of
// its own pending.
void Throw(JNIEnv* env, const char* className, const std::string& message) {
    if (jclass type = env->FindClass(className)) {
        env->ThrowNew(type, message.c_str());
        env->DeleteLocalRef(type);
    }
}

jint InterfaceVersion(JNIEnv*, jclass) {
    return korvell_interface_version();
}

// Builds the Java side first, then the module, then connects the two. A return of 0 comes with a
// pending Java exception, and the unique_ptr frees the JavaHost on those early returns.
jlong Create(JNIEnv* env, jclass, jobject activity, jobject device, jstring dataDir, jstring sceneContent) {
    std::unique_ptr<JavaHost> host(JavaHost::Create(env, activity, device));
    if (!host) {
        return 0;  // the reason is the pending exception
    }
    const std::string data = JniStrings::FromJava(env, dataDir);
    const std::string content = JniStrings::FromJava(env, sceneContent);
    // The options point into `data` and `content`, which therefore have to live past
    // korvell_create. The null tests look at the jstrings because FromJava turns null into "", and
    // the C interface gives NULL its own meaning.
    korvell_options options{dataDir != nullptr ? data.c_str() : nullptr,
                            sceneContent != nullptr ? content.c_str() : nullptr};
    char error[512] = {};
    korvell_module* module = korvell_create(&options, error, sizeof error);
    if (module == nullptr) {
        Throw(env, "java/lang/IllegalStateException", error);
        return 0;
    }
    korvell_set_host_method(module, &OnRecord, host.get());
    // Without a device object neither callback is registered, so Vibrate and KeepAwake are not
    // reached from the module.
    if (host->hasDevice()) {
        korvell_set_vibrate_method(module, &OnVibrate, host.get());
        korvell_set_keep_awake_method(module, &OnKeepAwake, host.get());
    }
    std::lock_guard lock(gHostMutex);
    // Moving the unique_ptr keeps the object at the same address, so the raw pointers registered
    // above stay valid.
    gHost = std::move(host);
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(module));
}

// A null string goes on as NULL instead of "", so the C interface decides the status and can
// refuse the handle first.
jint CallFromPlatform(JNIEnv* env, jclass, jlong handle, jstring data) {
    if (data == nullptr) {
        return korvell_call_from_platform(ModuleOf(handle), nullptr);
    }
    // The temporary string lives until the end of the full expression, so its c_str() is valid for
    // the whole call. Splitting this line needs a named string.
    return korvell_call_from_platform(ModuleOf(handle), JniStrings::FromJava(env, data).c_str());
}

jint ApplicationStateDidChange(JNIEnv* env, jclass, jlong handle, jstring state) {
    if (state == nullptr) {
        return korvell_application_state_did_change(ModuleOf(handle), nullptr);
    }
    return korvell_application_state_did_change(ModuleOf(handle), JniStrings::FromJava(env, state).c_str());
}

jint RunFrame(JNIEnv*, jclass, jlong handle, jfloat delta) {
    return korvell_run_frame(ModuleOf(handle), delta);
}

// Holds the calling Java thread until the loop ends; RequestStop is the call that another thread
// can use to end it.
jint RunLoop(JNIEnv*, jclass, jlong handle, jint fps, jdouble maxSeconds) {
    return korvell_run_loop(ModuleOf(handle), fps, maxSeconds);
}

jint RequestStop(JNIEnv*, jclass, jlong handle) {
    return korvell_request_stop(ModuleOf(handle));
}

jint SetReachability(JNIEnv*, jclass, jlong handle, jint value) {
    return korvell_set_reachability(ModuleOf(handle), static_cast<korvell_reachability>(value));
}

jint PointerEvent(JNIEnv*, jclass, jlong handle, jint id, jint phase, jfloat x, jfloat y) {
    return korvell_pointer_event(ModuleOf(handle), id, static_cast<korvell_pointer_phase>(phase), x, y);
}

jint SetScreenSize(JNIEnv*, jclass, jlong handle, jint width, jint height) {
    return korvell_set_screen_size(ModuleOf(handle), width, height);
}

jint SetSafeAreaInsets(JNIEnv*, jclass, jlong handle, jint left, jint top, jint right, jint bottom) {
    return korvell_set_safe_area_insets(ModuleOf(handle), left, top, right, bottom);
}

jint SetOrientation(JNIEnv*, jclass, jlong handle, jint orientation) {
    return korvell_set_orientation(ModuleOf(handle), static_cast<korvell_orientation>(orientation));
}

jint InstallBots(JNIEnv* env, jclass, jlong handle, jstring game) {
    if (game == nullptr) {
        return korvell_install_bots(ModuleOf(handle), nullptr);
    }
    return korvell_install_bots(ModuleOf(handle), JniStrings::FromJava(env, game).c_str());
}

jint Destroy(JNIEnv*, jclass, jlong handle) {
    // The module goes first because its callbacks point at gHost. On a refusal such as
    // KORVELL_WRONG_THREAD or KORVELL_BUSY it is still alive and may call out, so gHost stays.
    const korvell_status status = korvell_destroy(ModuleOf(handle));
    if (status == KORVELL_OK) {
        std::lock_guard lock(gHostMutex);
        gHost.reset();  // the module no longer calls out: the global references go
    }
    return status;
}

// Nothing checks `signature` against F: the two are matched by hand. "(JID)I" stands for jlong,
// jint, jdouble returning jint, after the JNIEnv and jclass that every native here takes.
template <typename F>
JNINativeMethod Native(const char* name, const char* signature, F* function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

// Runs on the thread that loads the library. Returning JNI_ERR makes the load fail in Java, so the
// class is not left with unbound natives.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    void* raw = nullptr;
    if (vm->GetEnv(&raw, JNI_VERSION_1_8) != JNI_OK) {
        return JNI_ERR;
    }
    auto* env = static_cast<JNIEnv*>(raw);
    // During JNI_OnLoad, FindClass uses the class loader that is loading the library, which is how
    // an application class can be found here.
    jclass module = env->FindClass(kModuleClass);
    if (module == nullptr) {
        return JNI_ERR;
    }
    // Names and signatures have to equal the static native declarations in the Java class; a
    // mismatch makes RegisterNatives fail, and the library load with it. A change to a native's
    // parameters has to be made in Java, in the function and in this table.
    const JNINativeMethod methods[] = {
        Native("nativeInterfaceVersion", "()I", &InterfaceVersion),
        Native("nativeCreate",
               "(Ljava/lang/Object;Lkorvell/host/KorvellDevice;Ljava/lang/String;Ljava/lang/String;)J", &Create),
        Native("nativeCallFromPlatform", "(JLjava/lang/String;)I", &CallFromPlatform),
        Native("nativeApplicationStateDidChange", "(JLjava/lang/String;)I", &ApplicationStateDidChange),
        Native("nativeRunFrame", "(JF)I", &RunFrame),
        Native("nativeRunLoop", "(JID)I", &RunLoop),
        Native("nativeRequestStop", "(J)I", &RequestStop),
        Native("nativeSetReachability", "(JI)I", &SetReachability),
        Native("nativePointerEvent", "(JIIFF)I", &PointerEvent),
        Native("nativeSetScreenSize", "(JII)I", &SetScreenSize),
        Native("nativeSetSafeAreaInsets", "(JIIII)I", &SetSafeAreaInsets),
        Native("nativeSetOrientation", "(JI)I", &SetOrientation),
        Native("nativeInstallBots", "(JLjava/lang/String;)I", &InstallBots),
        Native("nativeDestroy", "(J)I", &Destroy),
    };
    const jint registered =
        env->RegisterNatives(module, methods, static_cast<jint>(sizeof methods / sizeof methods[0]));
    env->DeleteLocalRef(module);
    return registered == JNI_OK ? JNI_VERSION_1_8 : JNI_ERR;
}
