/*
 * Escapes text in one pass that looks at the byte at i, appends either an escape or the bytes
 * themselves, and moves i past what it consumed. Multi-byte characters are kept only if
 * SequenceLength accepts them. The short form picks its cut on the raw bytes and escapes
 * afterwards, so escapes can make the result longer than maxBytes.
 */
#include "engine/core/printable_text.hpp"

#include <cstdio>

namespace engine {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at text[i], 0 when the bytes there are not one.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF; // the range allowed for the second byte
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0; // overlong
    if (lead == 0xED)
      high = 0x9F; // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90; // overlong
    if (lead == 0xF4)
      high = 0x8F; // above U+10FFFF
  }
  // The size test must come before at(i + 1), or a lead byte at the end of the text would read
  // past it. E0 80 80 fails here because 80 is below the raised low of A0.
  if (length == 0 || i + length > text.size() || at(i + 1) < low || at(i + 1) > high)
    return 0;
  for (size_t k = 2; k < length; k++)
    if (!Continuation(at(i + k)))
      return 0;
  return length;
}

void AppendHex(std::string& out, const char* format, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  out += buffer;
}

} // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      AppendHex(out, "\\x%02X", c);
      i++;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      i++;
    } else if (const size_t length = SequenceLength(text, i); length == 0) {
      // Only the lead byte is consumed, and the next one is judged afresh: E2 41 gives \xE2 and
      // then A.
      AppendHex(out, "\\x%02X", c);
      i++;
    } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // U+0080 to U+009F: C1 controls, which terminals obey like ESC sequences.
      AppendHex(out, "\\u%04X", static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string ShortPrintableText(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes)
    return PrintableText(text);
  std::size_t cut = maxBytes;
  // text[cut] is the first byte dropped; while it continues a character, the cut moves back to
  // that character's lead byte. For 61 E2 82 AC and maxBytes 2, cut goes from 2 to 1 and only the
  // 61 stays.
  while (cut > 0 && Continuation(static_cast<unsigned char>(text[cut])))
    --cut;
  return PrintableText(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace engine
