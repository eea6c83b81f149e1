/*
 * Buffers Java's messages behind a mutex until a reader takes the whole batch, and publishes the
 * process's host pointer through an atomic.
 */
#include "engine/core/java_bridge.hpp"

#include <atomic>

namespace engine {

namespace {
std::atomic<JavaHost*> installed{nullptr};
}

bool JavaMessageQueue::Post(JavaMessage message) {
  const std::size_t bytes = message.object.size() + message.operation.size() + message.data.size();
  const std::lock_guard lock(mutex_);
  // Both limits are inclusive: 16384 bytes still fit, and with 256 messages waiting the next is
  // refused until Take.
  if (bytes > kMaxMessageBytes || waiting_.size() >= kMaxWaiting) {
    ++dropped_;
    return false;
  }
  waiting_.push_back(std::move(message));
  return true;
}

void JavaMessageQueue::Drop() {
  const std::lock_guard lock(mutex_);
  ++dropped_;
}

std::vector<JavaMessage> JavaMessageQueue::Take() {
  const std::lock_guard lock(mutex_);
  std::vector<JavaMessage> taken;
  // The swap copies no message under the lock and leaves the queue empty.
  taken.swap(waiting_);
  return taken;
}

std::uint64_t JavaMessageQueue::Dropped() const {
  const std::lock_guard lock(mutex_);
  return dropped_;
}

JavaHost* JavaHost::Installed() { return installed.load(); }

void JavaHost::Install(JavaHost* host) { installed.store(host); }

} // namespace engine
