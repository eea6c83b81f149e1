#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text from outside (a JSON key, a file name, a command-line word) made safe to quote in
// a one-line message: control characters (C0, DEL, C1) and bytes that are not valid
// UTF-8 become \xNN (C1 as \u00NN). Valid printable UTF-8 is kept as it is, so a name
// in any script still reads as typed.
std::string PrintableText(std::string_view text);

// The same, of at most the first maxBytes of the text (never half a character), with
// "..." and the whole length after a cut: a long input still makes a readable line.
std::string ShortPrintableText(std::string_view text, std::size_t maxBytes = 80);

} // namespace engine
