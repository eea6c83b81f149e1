/*
 * Reads a whole text as a float by one of two library routes, chosen at compile time. The strtof
 * route first turns away the forms strtof would accept but from_chars would not, then checks that
 * the conversion used the entire text.
 */
#include "engine/core/parse_float.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

bool ParseFloatWithStrtof(std::string_view text, float& out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+')
    return false;
  // strtof takes hexadecimal, from_chars' general format does not.
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    return false;
  if (digits.empty() || std::isspace(static_cast<unsigned char>(digits.front())) || digits.front() == '+' ||
      digits.front() == '-')
    return false;
  const std::string copy(text); // strtof needs the terminating zero
  // strtof sets errno on a range error but never clears it, so an ERANGE left by an earlier call
  // would reject a good number.
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // For "1.5x" end stops at the x, short of the copy's end, so the text is refused.
  if (end != copy.c_str() + copy.size() || errno == ERANGE)
    return false;
  out = value;
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  return ParseFloatWithStrtof(text, out);
#else
  float value = 0.0f;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size())
    return false;
  out = value;
  return true;
#endif
}

} // namespace engine
