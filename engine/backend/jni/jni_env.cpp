/*
 * Gets a thread its JNIEnv and carries exceptions and strings between Java and C++. AttachedEnv
 * attaches a thread the VM does not know yet and leaves a thread_local Detacher to undo that.
 * TakeException clears the pending exception before it calls back into Java for the text, which it
 * reads through ToUtf8.
 */
#include "engine/backend/jni/jni_env.hpp"

#include "engine/core/utf16.hpp"

#include <type_traits>

namespace engine::jni {

namespace {

// Detaches the thread it belongs to when that thread ends, if this bridge attached it.
struct Detacher {
  JavaVM* vm = nullptr;
  ~Detacher() {
    if (vm)
      vm->DetachCurrentThread();
  }
};

thread_local Detacher attachedHere;

// Android's jni.h takes the JNIEnv** itself, the JDK's a void**: whichever this one declares.
template <class Vm> jint AttachThread(Vm* vm, JNIEnv** env) {
  // The branch not taken is never instantiated, which is why Vm is a template parameter: a
  // JNIEnv** does not convert to void** by itself, so one of the two calls would not compile.
  if constexpr (std::is_invocable_v<decltype(&Vm::AttachCurrentThread), Vm*, JNIEnv**, void*>)
    return vm->AttachCurrentThread(env, nullptr);
  else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

} // namespace

JNIEnv* AttachedEnv(JavaVM* vm, std::string& error) {
  JNIEnv* env = nullptr;
  const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK)
    return env;
  if (got != JNI_EDETACHED) {
    error = "the Java VM does not offer JNI 1.6 (GetEnv: " + std::to_string(got) + ")";
    return nullptr;
  }
  if (const jint attached = AttachThread(vm, &env); attached != JNI_OK) {
    error = "this thread could not attach to the Java VM (" + std::to_string(attached) + ")";
    return nullptr;
  }
  // Set only for an attachment made here. A thread that was attached already has returned above
  // and must not be detached by this bridge.
  attachedHere.vm = vm;
  return env;
}

std::string TakeException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown)
    return {};
  // Cleared first, because JNI forbids calling toString() while an exception is pending.
  env->ExceptionClear();
  std::string text = "a Java exception whose text could not be read";
  jclass type = env->GetObjectClass(thrown);
  if (jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;")) {
    auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck())
      text = ToUtf8(env, described);
    env->DeleteLocalRef(described);
  }
  // The lookup or toString() may have thrown in turn; that exception is cleared as well, so none
  // is left pending for the caller.
  env->ExceptionClear();
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(thrown);
  return text;
}

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string ToUtf8(JNIEnv* env, jstring text) {
  if (!text)
    return {};
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  // Copies into a buffer of our own, so there are no borrowed characters to release afterwards.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf16ToUtf8(units);
}

} // namespace engine::jni
