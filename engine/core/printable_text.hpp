#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside (a JSON key, a file name, a command-line word) made safe to quote in
// a one-line message: control characters (C0, DEL, C1) and bytes that are not valid
// UTF-8 become \xNN (C1 as \u00NN). Valid printable UTF-8 is kept as it is, so a name
// in any script still reads as typed.
std::string PrintableText(std::string_view text);

} // namespace engine
