#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// An argument of a Java static method or its result: none (a void method), a boolean,
// an int or a string (UTF-8 here, converted to and from Java's UTF-16 by the bridge).
using JavaValue = std::variant<std::monostate, bool, int32_t, std::string>;

// The outcome of one call: the result, or why there is none (a Java exception's text, a
// method that does not exist, arguments that do not fit the signature).
struct JavaResult {
  JavaValue value;
  std::string error;
  bool Ok() const { return error.empty(); }
};

// A message Java sent to a scene object: the object's name, the operation and its one
// string argument, as the Android service sends its replies.
struct JavaMessage {
  std::string object;
  std::string operation;
  std::string data;
};

// Java's messages waiting for the main thread, posted from any thread. A service that
// floods it cannot stall the frames nor grow memory without end: a message over
// kMaxMessageBytes, and any beyond kMaxWaiting not yet taken, are dropped and counted.
class JavaMessageQueue {
public:
  static constexpr std::size_t kMaxWaiting = 256;
  static constexpr std::size_t kMaxMessageBytes = 16384; // the three texts together

  // False when the message was dropped.
  bool Post(JavaMessage message);
  // Drops a message that is known to be too long before it is converted.
  void Drop();
  std::vector<JavaMessage> Take();
  // Messages dropped since the queue was made.
  std::uint64_t Dropped() const;

private:
  mutable std::mutex mutex_;
  std::vector<JavaMessage> waiting_;
  std::uint64_t dropped_ = 0;
};

// An instance of a Java class, made by its no-argument constructor. Its class's static
// methods are called by name and JNI signature ("(ILjava/lang/String;)V"); the
// arguments are I, Z and Ljava/lang/String; and the results V, I, Z and
// Ljava/lang/String;. A call that throws in Java comes back with the exception's text
// and leaves the bridge usable.
class JavaObject {
public:
  virtual ~JavaObject() = default;
  virtual JavaResult CallStatic(std::string_view method, std::string_view signature,
                                std::span<const JavaValue> args) = 0;
};

// The process's Java VM, reached from game code without a JNI type. There is at most one
// VM in a process, so there is at most one host; the program or a test installs it, and
// without one the game runs on its simulated platform.
class JavaHost {
public:
  virtual ~JavaHost() = default;
  // A new instance of the class ("com/chipfall/platform/JniService"); none, with the
  // reason, when the class or its constructor is missing or throws.
  virtual std::unique_ptr<JavaObject> NewObject(const std::string& className, std::string& error) = 0;
  // The messages Java sent since the last call, oldest first. Java sends them on any of
  // its threads; the caller takes them on its own.
  virtual std::vector<JavaMessage> TakeMessages() = 0;
  // The messages dropped so far, too long or too many (JavaMessageQueue).
  virtual std::uint64_t DroppedMessages() const { return 0; }

  // The installed host, or none. Installing replaces the one before; the caller keeps
  // ownership and uninstalls (nullptr) before the host goes.
  static JavaHost* Installed();
  static void Install(JavaHost* host);
};

} // namespace engine
