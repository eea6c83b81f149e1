/*
 * Turns the text of a JNI method signature into parameter types and a result type. One view
 * shrinks from the front as ParseSignature asks TakeType for type after type, so text left after
 * the result means a malformed signature.
 */
#include "engine/backend/jni/jni_signature.hpp"

namespace engine::jni {

namespace {

constexpr std::string_view kString = "Ljava/lang/String;";

// The type at the front of `rest`, taking it off; none for an unknown one.
std::optional<JavaType> TakeType(std::string_view& rest) {
  if (rest.starts_with(kString)) {
    rest.remove_prefix(kString.size());
    return JavaType::String;
  }
  if (rest.empty())
    return std::nullopt;
  const char letter = rest.front();
  rest.remove_prefix(1);
  switch (letter) {
  case 'V':
    return JavaType::Void;
  case 'Z':
    return JavaType::Bool;
  case 'I':
    return JavaType::Int;
  default:
    return std::nullopt;
  }
}

} // namespace

std::optional<MethodSignature> ParseSignature(std::string_view signature) {
  if (!signature.starts_with('('))
    return std::nullopt;
  std::string_view rest = signature.substr(1);
  MethodSignature parsed;
  // Text that ends before ')' gets out too, as TakeType gives none for an empty view. "(IZ)V"
  // yields Int, Bool and a Void result; "()I" skips the loop.
  while (!rest.starts_with(')')) {
    const std::optional<JavaType> type = TakeType(rest);
    if (!type || *type == JavaType::Void)
      return std::nullopt;
    parsed.parameters.push_back(*type);
  }
  rest.remove_prefix(1);
  const std::optional<JavaType> result = TakeType(rest);
  if (!result || !rest.empty())
    return std::nullopt;
  parsed.result = *result;
  return parsed;
}

} // namespace engine::jni
