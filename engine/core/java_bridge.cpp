#include "engine/core/java_bridge.hpp"

#include <atomic>

namespace engine {

namespace {
std::atomic<JavaHost*> installed{nullptr};
}

JavaHost* JavaHost::Installed() { return installed.load(); }

void JavaHost::Install(JavaHost* host) { installed.store(host); }

} // namespace engine
