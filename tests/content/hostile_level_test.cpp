// Files a tester or a fuzzer would feed the loader: each is refused with one clean line
// that names the file, by the loader, `levels check`, `run` and `play`, never a crash.

#include "content/level_file.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using chipfall::content::LevelFileError;
using chipfall::content::LoadLevelFile;
using chipfall::testsupport::ProgramRun;
using chipfall::testsupport::RunProgram;

// The three required fields with valid values, without braces so that a case can add its own. It
// must stay above kHostile, since globals of one file are initialised in the order they are
// written and the table is built from this string. Its 39 characters also count towards the column
// 51 in the last case.
const std::string kSizes = R"("width": 3, "height": 3, "chipCount": 4)";

// One refused input. The name labels the case and becomes part of a file name, so it may hold only
// characters that suit one.
struct Hostile {
  const char* name;
  std::string text;
  std::string message; // after "FILE: "
};

const Hostile kHostile[] = {
    {"overflow-top", "1e309", "cannot be read (number overflow parsing '1e309')"},
    {"overflow-unknown", "{" + kSizes + R"(, "notes": {"weight": [1, 1e309]}})",
     "notes: cannot be read (number overflow parsing '1e309')"},
    {"overflow-negative", "{" + kSizes + R"(, "moveCount": -1e309})",
     "moveCount: cannot be read (number overflow parsing '-1e309')"},
    // A long quote is cut to a readable length, with the length of the whole.
    {"overflow-digits", "{" + kSizes + R"(, "target": )" + "1" + std::string(5000, '0') + "}",
     "target: cannot be read (number overflow parsing '1" + std::string(134, '0') + "... (5027 bytes))"},
    {"past-64-bits", "{" + kSizes + R"(, "moveCount": 123456789012345678901234567890})",
     "moveCount: must be from 0 to 999, not 1.2345678901234568e+29"},
    {"key-newline", "{" + kSizes + R"(, "two\nlines": 1})", "two\\x0Alines: is not a level field"},
    {"key-escape", "{" + kSizes + R"(, "\u001b[2Jwipe": 1})", "\\x1B[2Jwipe: is not a level field"},
    {"key-nul", "{" + kSizes + R"(, "cut\u0000here": 1})", "cut\\x00here: is not a level field"},
    {"key-twice-escape", "{" + kSizes + R"(, "\u001b": 1, "\u001b": 2})", "\\x1B: is given twice"},
    {"target-escape", "{" + kSizes + R"(, "target": "\u001b]0;title\u0007"})",
     R"(target: must be "Score", "Timer", "Jelly", "Collect" or "Drop", not "\x1B]0;title\x07")"},
    {"raw-invalid-utf8", "{" + kSizes + ", \"x\": tru\xFF\x1B}",
     "not valid JSON (parse error at line 1, column 51: syntax error while parsing value - invalid literal; "
     "last read: '\"x\": tru\\xFF')"},
};

fs::path Write(const Hostile& h) {
  const fs::path path = chipfall::testsupport::TempPath(std::string("hostile-") + h.name + ".json");
  // Binary mode keeps the bytes as given. The unnamed stream closes at the end of this statement,
  // so the file is complete before its path is used.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << h.text;
  return path;
}

// The one newline must be the last character: an empty text, a missing line end or "a\nb\n" all
// give false.
bool OneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
}

TEST(HostileLevelFiles, TheLoaderRefusesEachWithOneLineNamingTheFile) {
  for (const Hostile& h : kHostile) {
    SCOPED_TRACE(h.name);
    const fs::path path = Write(h);
    try {
      LoadLevelFile(path);
      // Reached only when nothing was thrown; without it a file that loads would pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()), path.string() + ": " + h.message);
    }
  }
}

TEST(HostileLevelFiles, EveryCommandExitsOneWithThatLine) {
  for (const Hostile& h : kHostile) {
    SCOPED_TRACE(h.name);
    const fs::path path = Write(h);
    const std::string line = path.string() + ": " + h.message + "\n";
    // The quotes keep a path with spaces together as one argument.
    const std::string file = " \"" + path.string() + "\"";

    const ProgramRun check = RunProgram("levels check" + file);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "");
    // This command prints the bare line, while the other two put a program name in front of it.
    EXPECT_EQ(check.err, line);

    const ProgramRun run = RunProgram("run" + file + " --frames 5");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "chipfall run: " + line);
    EXPECT_TRUE(OneLine(run.err)) << run.err;

    // The file is read before any window opens, so this needs no display.
    const ProgramRun play = RunProgram("play" + file + " --frames 5");
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_EQ(play.err, "chipfall: " + line);
  }
}

TEST(HostileLevelFiles, AFileNameIsQuotedPrintably) {
  const fs::path path = chipfall::testsupport::TempPath("name\x1b[31m\nnext.json");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "1e309";
  try {
    LoadLevelFile(path);
    ADD_FAILURE() << "loaded";
  } catch (const LevelFileError& e) {
    // TempPath gets the name already written out in printable form, so the expected text has the
    // same folder and differs only in the escaped bytes.
    EXPECT_EQ(std::string(e.what()), chipfall::testsupport::TempPath("name\\x1B[31m\\x0Anext.json").string() +
                                         ": cannot be read (number overflow parsing '1e309')");
  }
}

} // namespace
