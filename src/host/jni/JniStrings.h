#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace Korvell::Host::Jni {

// Texts across the bridge. JNI's own UTF functions use "modified UTF-8" (a NUL as two
// bytes, a character outside the BMP as two 3-byte halves), which is not what the
// module's JSON holds, so texts go through UTF-16 instead. Broken sequences on either
// side become U+FFFD rather than failing the call.
class JniStrings {
  public:
    // A new local reference (the caller deletes it); null with a Java exception pending
    // when the JVM is out of memory.
    static jstring ToJava(JNIEnv* env, std::string_view utf8);
    // "" for a null string.
    static std::string FromJava(JNIEnv* env, jstring text);
};

}  // namespace Korvell::Host::Jni
