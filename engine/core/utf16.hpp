#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to UTF-16 and back, as Java strings hold text. JNI's own "UTF" functions use a
// modified UTF-8 that writes characters beyond U+FFFF as two three-byte halves, so the
// bridge converts with these instead. A byte sequence that is not valid UTF-8, and a
// lone surrogate in UTF-16, become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace engine
