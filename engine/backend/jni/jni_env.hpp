#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

// The calling thread's JNI environment, attaching the thread to the VM if it is not yet;
// a thread attached here is detached when it ends. Null, with the reason, on failure.
JNIEnv* AttachedEnv(JavaVM* vm, std::string& error);

// The pending Java exception's text (its toString()), cleared; empty when none is pending.
std::string TakeException(JNIEnv* env);

// Java strings hold UTF-16; JNI's "UTF" functions speak a modified UTF-8 that garbles
// characters beyond U+FFFF, so text crosses through UTF-16 here. Null on failure (an
// exception is then pending).
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
// "" for a null string.
std::string ToUtf8(JNIEnv* env, jstring text);

} // namespace engine::jni
