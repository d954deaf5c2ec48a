/*
 * Carries calls from native code to two Java objects: records go to the activity, vibration and
 * keep-awake requests to an optional device object. Create looks the methods up once and holds
 * both objects by global reference until the destructor. Each outgoing call gets a JNIEnv for its
 * own thread through ThreadEnv and then hands over to ClearAndLog, so a Java exception becomes a
 * log line and is not left pending for the next JNI call.
 */
#include "host/jni/JavaHost.h"

#include "common/debugger/Debug.h"
#include "host/jni/JniStrings.h"

#include <string>

namespace Korvell::Host::Jni {
namespace {

using Common::Debugger::Debug;

// The JNIEnv of the current thread, attaching it for this scope when the JVM does not
// know it.
class ThreadEnv {
  public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        void* env = nullptr;
        // GetEnv attaches nothing; a thread the JVM does not know answers JNI_EDETACHED and is
        // attached below. If that fails, or the version is not supported, env_ stays null, so
        // users of get() must check it.
        const jint got = vm_->GetEnv(&env, JNI_VERSION_1_8);
        if (got == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (got == JNI_EDETACHED) {
            JavaVMAttachArgs args{JNI_VERSION_1_8, const_cast<char*>("korvell-native"), nullptr};
            if (vm_->AttachCurrentThread(&env, &args) == JNI_OK) {
                env_ = static_cast<JNIEnv*>(env);
                attached_ = true;
            }
        }
    }
    ~ThreadEnv() {
        // Only a thread this object attached is detached; one that was attached before may still
        // have Java frames or references in use.
        if (attached_) {
            vm_->DetachCurrentThread();
        }
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return env_; }

  private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

}  // namespace

JavaHost* JavaHost::Create(JNIEnv* env, jobject activity, jobject device) {
    if (activity == nullptr) {
        env->ThrowNew(env->FindClass("java/lang/IllegalArgumentException"), "no activity");
        return nullptr;
    }
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID deliver = env->GetMethodID(activityClass, "callParentAppNativeMethod", "(Ljava/lang/String;)V");
    env->DeleteLocalRef(activityClass);
    if (deliver == nullptr) {
        return nullptr;  // NoSuchMethodError pending
    }
    jmethodID vibrate = nullptr;
    jmethodID keepAwake = nullptr;
    if (device != nullptr) {
        jclass deviceClass = env->GetObjectClass(device);
        vibrate = env->GetMethodID(deviceClass, "vibrate", "()V");
        // A failed lookup leaves an exception pending, and GetMethodID must not be called in that
        // state, so the second lookup is skipped. A device object has to offer both methods, or
        // Create returns null with the error pending.
        if (vibrate != nullptr) {
            keepAwake = env->GetMethodID(deviceClass, "setKeepScreenOn", "(Z)V");
        }
        env->DeleteLocalRef(deviceClass);
        if (vibrate == nullptr || keepAwake == nullptr) {
            return nullptr;
        }
    }
    auto* host = new JavaHost();
    env->GetJavaVM(&host->vm_);
    // The references passed in are valid just for the current native call, while the outgoing
    // calls come later, so global ones are taken. They also keep the objects' classes loaded,
    // which the method IDs depend on.
    host->activity_ = env->NewGlobalRef(activity);
    host->device_ = device != nullptr ? env->NewGlobalRef(device) : nullptr;
    host->deliver_ = deliver;
    host->vibrate_ = vibrate;
    host->keepAwake_ = keepAwake;
    return host;
}

JavaHost::~JavaHost() {
    ThreadEnv env(vm_);
    if (env.get() == nullptr) {
        return;
    }
    env.get()->DeleteGlobalRef(activity_);
    if (device_ != nullptr) {
        env.get()->DeleteGlobalRef(device_);
    }
}

void JavaHost::ClearAndLog(JNIEnv* env, const char* where) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) {
        return;
    }
    // Cleared before asking for the text, because FindClass and the calls after it must not run
    // with an exception pending. `thrown` still refers to the exception.
    env->ExceptionClear();
    std::string text = "an exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable != nullptr ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();  // toString itself threw: keep the plain text
        } else if (described != nullptr) {
            text = JniStrings::FromJava(env, described);
        }
        if (described != nullptr) {
            env->DeleteLocalRef(described);
        }
    } else {
        // The lookup of Throwable or of its toString failed and left an exception of its own,
        // which must not stay pending either.
        env->ExceptionClear();
    }
    if (throwable != nullptr) {
        env->DeleteLocalRef(throwable);
    }
    // On a native thread that stays attached, local references are not freed by a return to Java,
    // so they would pile up with each logged exception.
    env->DeleteLocalRef(thrown);
    Debug::LogError(std::string(where) + " threw " + text);
}

void JavaHost::Deliver(std::string_view json) {
    ThreadEnv thread(vm_);
    JNIEnv* env = thread.get();
    if (env == nullptr) {
        Debug::LogError("callParentAppNativeMethod : no JVM thread; a record was dropped");
        return;
    }
    jstring text = JniStrings::ToJava(env, json);
    if (text == nullptr) {
        ClearAndLog(env, "callParentAppNativeMethod (the record's text)");
        return;
    }
    env->CallVoidMethod(activity_, deliver_, text);
    // DeleteLocalRef is among the few JNI functions allowed while an exception is pending, so it
    // may come before ClearAndLog.
    env->DeleteLocalRef(text);
    ClearAndLog(env, "callParentAppNativeMethod");
}

void JavaHost::Vibrate() {
    // Without a device object vibrate_ is null as well, so the request is dropped before any
    // thread is attached.
    if (device_ == nullptr) {
        return;
    }
    ThreadEnv thread(vm_);
    if (JNIEnv* env = thread.get()) {
        env->CallVoidMethod(device_, vibrate_);
        ClearAndLog(env, "vibrate");
    }
}

void JavaHost::KeepAwake(bool keepAwake) {
    if (device_ == nullptr) {
        return;
    }
    ThreadEnv thread(vm_);
    if (JNIEnv* env = thread.get()) {
        // The value goes through C varargs to a Java boolean, so it is turned into a JNI constant
        // explicitly.
        env->CallVoidMethod(device_, keepAwake_, keepAwake ? JNI_TRUE : JNI_FALSE);
        ClearAndLog(env, "setKeepScreenOn");
    }
}

}  // namespace Korvell::Host::Jni
