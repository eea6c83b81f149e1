// libFuzzer target for the flags of `chipfall run` (tools/fuzz.sh): the input is the
// command's words, split at NUL bytes. Any words give options or one readable error
// (printable, of a bounded length, whatever the words hold), never anything else; and
// options that parse keep to the flags' ranges.

#include "app/command_line.hpp"
#include "engine/core/printable_text.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "run flags fuzz: %s: %s\n", what, engine::ShortPrintableText(detail, 400).c_str());
  std::abort();
}

// Every quoted word is cut to 80 bytes and escaped (at most 4 bytes for one), and a
// message quotes at most three.
constexpr std::size_t kMaxErrorBytes = 3 * (80 * 4 + 24) + 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chipfall::app::Args words;
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  words.push_back(word);

  std::string error;
  const auto options = chipfall::app::ParseCommandLine(chipfall::app::Command::Run, words, error);
  if (!options) {
    if (error.empty())
      Fail("refused without a reason", word);
    if (error.size() > kMaxErrorBytes)
      Fail("an unreadably long error", error);
    if (engine::PrintableText(error) != error)
      Fail("an error that is not printable as it stands", error);
    return 0;
  }
  if (!error.empty())
    Fail("an error beside options", error);
  // A replay's level is the one its recording holds.
  if (options->level.empty() && options->replay.empty() && !options->help)
    Fail("a run without a level", word);
  if (options->frames && (*options->frames < 0 || *options->frames > 10'000'000))
    Fail("frames out of range", std::to_string(*options->frames));
  return 0;
}
