#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine::jni {

// The Java types a bridge call may pass and return.
enum class JavaType { Void, Bool, Int, String };

struct MethodSignature {
  std::vector<JavaType> parameters;
  JavaType result = JavaType::Void;
};

// Reads a JNI method signature made of Z, I and Ljava/lang/String; parameters and a V, Z,
// I or Ljava/lang/String; result; none for anything else (V is no parameter type).
std::optional<MethodSignature> ParseSignature(std::string_view signature);

} // namespace engine::jni
