#pragma once

#include <string_view>

namespace engine {

// A whole text read as a float the way std::from_chars reads it: an optional '-',
// decimal digits with an optional point and exponent, or inf / nan; no leading space,
// no '+', no hexadecimal, nothing after it, and nothing out of a float's range. False
// (out untouched) when the text is not such a number.
//
// ParseFloat uses std::from_chars where the standard library has it for floats; libc++
// before 17 (the web build's libc++ 13) has not, and there ParseFloatWithStrtof does it.
bool ParseFloat(std::string_view text, float& out);
bool ParseFloatWithStrtof(std::string_view text, float& out);

} // namespace engine
