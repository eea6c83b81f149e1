/*
 * Connects the game to Java service classes: calls go out and messages come back. UseJavaVm
 * creates the JniHost, looks up the preloaded classes and installs the host. NewObject then makes
 * a JniObject, whose CallStatic checks the arguments against the signature, converts them, calls
 * the class and returns a value or an error text. Java's replies enter through sendMessage on Java
 * threads, find the host through theHost and wait in its queue for TakeMessages. The host keeps
 * the class references that its objects borrow, so it has to outlive them.
 */
#include "engine/backend/jni/jni_bridge.hpp"
#include "engine/backend/jni/jni_env.hpp"
#include "engine/backend/jni/jni_signature.hpp"
#include "engine/core/java_bridge.hpp"

#include <atomic>
#include <map>
#include <mutex>

namespace engine::jni {

namespace {

// Every call runs inside a local frame of its own, so the references it makes (strings,
// results, exceptions) are released when it returns, whatever path it takes.
class LocalFrame {
public:
  // A failed push leaves an OutOfMemoryError pending, which CallStatic collects with
  // TakeException.
  LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {}
  ~LocalFrame() {
    // Popping without a frame of our own would release the references of whoever called us.
    if (pushed_)
      env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool Pushed() const { return pushed_; }

private:
  JNIEnv* env_;
  bool pushed_;
};

// The kind must match exactly, with no conversion: an int32_t is refused for a Bool parameter, and
// nothing fits Void. CallStatic relies on this when it takes whatever is neither bool nor int32_t
// as a string.
bool Fits(JavaType type, const JavaValue& value) {
  switch (type) {
  case JavaType::Bool:
    return std::holds_alternative<bool>(value);
  case JavaType::Int:
    return std::holds_alternative<int32_t>(value);
  case JavaType::String:
    return std::holds_alternative<std::string>(value);
  case JavaType::Void:
    break;
  }
  return false;
}

class JniHost;
// Read by Java threads as they send messages.
std::atomic<JniHost*> theHost{nullptr};

// An instance of a service class; its class reference belongs to the host.
class JniObject final : public JavaObject {
public:
  JniObject(JavaVM* vm, std::string className, jclass type, jobject instance)
      : vm_(vm), className_(std::move(className)), type_(type), instance_(instance) {}
  ~JniObject() override {
    std::string error;
    // The last owner may let go on a thread the VM has not seen, so this attaches as well.
    if (JNIEnv* env = AttachedEnv(vm_, error))
      env->DeleteGlobalRef(instance_);
  }

  JavaResult CallStatic(std::string_view method, std::string_view signature,
                        std::span<const JavaValue> args) override {
    const std::string name = className_ + "." + std::string(method);
    JavaResult result;
    const auto fail = [&](const std::string& why) {
      result.error = name + ": " + why;
      return result;
    };
    const std::optional<MethodSignature> parsed = ParseSignature(signature);
    if (!parsed)
      return fail("the signature " + std::string(signature) + " is not one the bridge passes");
    if (parsed->parameters.size() != args.size())
      return fail("the signature " + std::string(signature) + " takes " +
                  std::to_string(parsed->parameters.size()) + " arguments, not " +
                  std::to_string(args.size()));
    // Done before any JNI call, because the calls below take untyped jvalue unions and go by the
    // signature alone: an int passed for a String would be used as a reference.
    for (size_t i = 0; i < args.size(); ++i)
      if (!Fits(parsed->parameters[i], args[i]))
        return fail("argument " + std::to_string(i + 1) + " does not fit the signature " +
                    std::string(signature));

    std::string error;
    JNIEnv* env = AttachedEnv(vm_, error);
    if (!env)
      return fail(error);
    // Room for a reference per string argument and a few more for the result and an exception:
    // three arguments ask for 7.
    const LocalFrame frame(env, static_cast<jint>(args.size()) + 4);
    if (!frame.Pushed())
      return fail(TakeException(env));
    const jmethodID id = Method(env, method, signature, error);
    if (!id)
      return fail(error);

    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
      if (const auto* b = std::get_if<bool>(&args[i]))
        values[i].z = *b ? JNI_TRUE : JNI_FALSE;
      else if (const auto* n = std::get_if<int32_t>(&args[i]))
        values[i].i = *n;
      else if (!(values[i].l = NewJavaString(env, std::get<std::string>(args[i]))))
        return fail(TakeException(env));
    }
    jobject text = nullptr;
    switch (parsed->result) {
    case JavaType::Void:
      env->CallStaticVoidMethodA(type_, id, values.data());
      break;
    case JavaType::Bool:
      result.value = env->CallStaticBooleanMethodA(type_, id, values.data()) == JNI_TRUE;
      break;
    case JavaType::Int:
      result.value = static_cast<int32_t>(env->CallStaticIntMethodA(type_, id, values.data()));
      break;
    case JavaType::String:
      text = env->CallStaticObjectMethodA(type_, id, values.data());
      break;
    }
    // Nothing but exception handling may follow a call that threw.
    if (std::string thrown = TakeException(env); !thrown.empty()) {
      // The return value of a call that threw means nothing, so whatever the switch stored is
      // dropped.
      result.value = {};
      return fail(thrown);
    }
    // Converted only now, since JNI's string functions must not run while an exception is pending.
    // The text is copied before the frame releases the reference, and a null String becomes "".
    if (parsed->result == JavaType::String)
      result.value = ToUtf8(env, static_cast<jstring>(text));
    return result;
  }

private:
  // Method ids stay valid while the class is loaded, so each is looked up once.
  jmethodID Method(JNIEnv* env, std::string_view method, std::string_view signature, std::string& error) {
    // The signature is part of the key, so overloads get entries of their own: "show" with "(I)V"
    // is kept as "show(I)V".
    std::string key = std::string(method) + std::string(signature);
    const std::lock_guard lock(mutex_);
    if (const auto it = methods_.find(key); it != methods_.end())
      return it->second;
    // A string_view need not end in a null character, so both are copied for the C strings JNI
    // expects. A failed lookup is not cached and is tried again on the next call.
    const jmethodID id =
        env->GetStaticMethodID(type_, std::string(method).c_str(), std::string(signature).c_str());
    if (!id) {
      error = TakeException(env);
      return nullptr;
    }
    methods_.emplace(std::move(key), id);
    return id;
  }

  JavaVM* vm_;
  std::string className_;
  jclass type_;
  // A global reference, so the instance outlives the frame it was made in. CallStatic goes through
  // type_ and does not use it.
  jobject instance_;
  std::mutex mutex_;
  std::map<std::string, jmethodID> methods_;
};

// The one host of the process, over its one VM.
class JniHost final : public JavaHost {
public:
  explicit JniHost(JavaVM* vm) : vm_(vm) {}

  JavaVM* Vm() const { return vm_; }

  std::unique_ptr<JavaObject> NewObject(const std::string& className, std::string& error) override {
    JNIEnv* env = AttachedEnv(vm_, error);
    if (!env)
      return nullptr;
    // Runs before the frame below is opened, so Class has to delete its own local references.
    const jclass type = Class(env, className, error);
    if (!type)
      return nullptr;
    const LocalFrame frame(env, 4);
    const jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
    jobject made = constructor ? env->NewObject(type, constructor) : nullptr;
    // A missing constructor leaves its exception pending just as a throwing one does, so one check
    // covers both.
    if (std::string thrown = TakeException(env); !thrown.empty() || !made) {
      error = className + ": " + (thrown.empty() ? "no instance was made" : thrown);
      return nullptr;
    }
    // The global reference must be taken while the frame still keeps `made` alive; the frame is
    // popped on return.
    return std::make_unique<JniObject>(vm_, className, type, env->NewGlobalRef(made));
  }

  std::vector<JavaMessage> TakeMessages() override { return messages_.Take(); }
  std::uint64_t DroppedMessages() const override { return messages_.Dropped(); }

  // The class, looked up once (see UseJavaVm on why) with its native method registered.
  jclass Class(JNIEnv* env, const std::string& className, std::string& error) {
    // Held through lookup and registration, so two threads asking for the same new class do not
    // both register it. Failures are not stored, and a later call tries again.
    const std::lock_guard lock(classesMutex_);
    if (const auto it = classes_.find(className); it != classes_.end())
      return it->second;
    const jclass local = env->FindClass(className.c_str());
    if (!local) {
      error = className + ": " + TakeException(env);
      return nullptr;
    }
    // Comes before caching, so each class in the map has sendMessage bound.
    if (!RegisterReply(env, local)) {
      error =
          className + " declares no static native sendMessage(String, String, String): " + TakeException(env);
      env->DeleteLocalRef(local);
      return nullptr;
    }
    // A local reference is valid only on this thread and for a short time; the cached one serves
    // calls from other threads too.
    const auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    classes_.emplace(className, global);
    return global;
  }

private:
  // Java's replies: sendMessage(object, operation, data), called on any Java thread.
  static void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring operation, jstring data) {
    // The env passed in belongs to the calling Java thread, so nothing needs attaching here.
    JniHost* host = theHost.load();
    if (!host)
      return;
    // A UTF-16 unit is at least one byte of UTF-8: a message longer in units is dropped
    // before it is copied.
    const auto units = [env](jstring text) {
      return text ? static_cast<std::size_t>(env->GetStringLength(text)) : 0;
    };
    // The three strings are measured together; a null one counts as 0 and is posted as "".
    if (units(object) + units(operation) + units(data) > JavaMessageQueue::kMaxMessageBytes)
      return host->messages_.Drop();
    host->messages_.Post({ToUtf8(env, object), ToUtf8(env, operation), ToUtf8(env, data)});
  }

  static bool RegisterReply(JNIEnv* env, jclass type) {
    // Writable arrays, because the JDK's JNINativeMethod has plain char pointers, to which a
    // string literal does not convert.
    static char name[] = "sendMessage";
    static char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const JNINativeMethod method{name, signature, reinterpret_cast<void*>(&SendMessage)};
    return env->RegisterNatives(type, &method, 1) == JNI_OK;
  }

  JavaVM* vm_;
  JavaMessageQueue messages_;
  std::mutex classesMutex_;
  std::map<std::string, jclass> classes_;
};

} // namespace

bool UseJavaVm(JavaVM* vm, const std::vector<std::string>& preload, std::string& error) {
  if (!vm) {
    error = "no Java VM was given";
    return false;
  }
  // The host lives as long as the process: a VM is never unloaded, and Java threads may
  // send messages until the very end.
  JniHost* host = theHost.load();
  // A second call with the same VM keeps the host, and with it the cached classes and the waiting
  // messages.
  if (!host || host->Vm() != vm) {
    host = new JniHost(vm);
    // Stored before the lookups below: once a class has sendMessage registered Java may call it,
    // and a message that finds no host is lost.
    theHost.store(host);
  }
  JNIEnv* env = AttachedEnv(vm, error);
  if (!env)
    return false;
  for (const std::string& name : preload)
    if (!host->Class(env, name, error))
      return false;
  // Comes last, so this call hands the host to the game only after each preloaded class was found
  // and registered. After a failure, the classes already cached stay for the next attempt with the
  // same VM.
  JavaHost::Install(host);
  return true;
}

} // namespace engine::jni
