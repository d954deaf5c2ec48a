// The soak variant's one native (korvell.host.SoakDriver.run): frames inside one native
// call, each with one record handed to the host through the module's outbound road.
#include "common/host/NativePlatformCommunicator.h"
#include "engine/loop/MainThreadQueue.h"
#include "host/jni/JniStrings.h"
#include "host/korvell_host.h"

#include <jni.h>

#include <cstdint>
#include <string>

extern "C" JNIEXPORT jint JNICALL Java_korvell_host_SoakDriver_run(JNIEnv* env, jclass, jlong handle, jint frames,
                                                                   jstring record) {
    auto* module = reinterpret_cast<korvell_module*>(static_cast<std::uintptr_t>(handle));
    const std::string text = Korvell::Host::Jni::JniStrings::FromJava(env, record);
    for (jint i = 0; i < frames; ++i) {
        // Posted to the frame's event phase, where socket and timer events become records.
        Korvell::Engine::MainThreadQueue::Post(
            [text] { Korvell::Common::NativePlatformCommunicator::callNativeMethod(text); });
        const korvell_status status = korvell_run_frame(module, 1.0f / 60);
        if (status != KORVELL_OK) {
            return status;
        }
    }
    return KORVELL_OK;
}
