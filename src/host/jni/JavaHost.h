#pragma once

#include <jni.h>

#include <string_view>

namespace Korvell::Host::Jni {

// The Java side of one module: the activity whose `callParentAppNativeMethod(String)`
// takes every record, and the optional device object (`vibrate()`,
// `setKeepScreenOn(boolean)`). Holds global references to both for the module's
// life. Each call out runs on the calling thread, which is the module's main thread
// (the Java thread that drives its frames); a thread the JVM does not know is attached
// for the call and detached after it. Every local reference made for a call is deleted
// before it returns, so a long native loop does not grow the local frame. A Java
// exception thrown by the host's method is logged (through the module's log, which
// masks tokens) and cleared, never left pending and never fatal.
class JavaHost {
  public:
    // Null (with a Java exception pending) when `activity` has no
    // callParentAppNativeMethod(String) or `device` lacks one of its methods.
    static JavaHost* Create(JNIEnv* env, jobject activity, jobject device);
    ~JavaHost();
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    bool hasDevice() const { return device_ != nullptr; }

    void Deliver(std::string_view json);
    void Vibrate();
    void KeepAwake(bool keepAwake);

  private:
    JavaHost() = default;
    // Clears a pending exception and logs it with `where`.
    static void ClearAndLog(JNIEnv* env, const char* where);

    JavaVM* vm_ = nullptr;
    jobject activity_ = nullptr;  // global
    jobject device_ = nullptr;    // global, may be null
    jmethodID deliver_ = nullptr;
    jmethodID vibrate_ = nullptr;
    jmethodID keepAwake_ = nullptr;
};

}  // namespace Korvell::Host::Jni
