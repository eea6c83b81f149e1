/*
 * Feeds the command line parser tables of words and checks the options it fills or the error text
 * it leaves. Most cases go through Parse, which supplies a level file, while cases about the level
 * itself call app::ParseCommandLine directly. The accepted values sit in one shared table: one
 * test parses every row, another holds the rows against app::Flags(), so a new flag that takes a
 * value fails until it has a row for each command accepting it. Two tests start the real program
 * and look at its exit code and output.
 */
#include "app/command_line.hpp"
#include "tests/support/run_program.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace chipfall::testing {
namespace {

using app::Command;
using app::CommandOptions;

// Also the first word given to the real program below, so it must be the word a user types.
const char* Name(Command c) { return app::CommandName(c); }

// The level goes in front of the words, so a missing level cannot be the fault reported. A case
// whose own words hold a file name therefore has two levels, which is how "only one level file" is
// provoked.
std::optional<CommandOptions> Parse(Command command, std::vector<std::string> words, std::string& error) {
  words.insert(words.begin(), "level.json");
  return app::ParseCommandLine(command, words, error);
}

// One good value of a flag that takes one, and what it must leave in the options.
struct ValueCase {
  Command command;
  const char* flag;
  const char* value;
  // A predicate, because each flag fills a different field and some fill several, as --size does
  // with width and height.
  std::function<bool(const CommandOptions&)> holds;
  // A recording holds its level: the flag takes no level file beside it.
  bool withoutLevel = false;
};

// Built once, on the first call, and shared by the two tests that read it. A flag has a row for
// each command taking it, since limits can differ: --frames 0 is good for run, while play starts
// at 1. Several values sit on the edge of their range, with the first refused one in UsageFaults:
// play takes 1000000 frames and refuses 1000001.
const std::vector<ValueCase>& ValueCases() {
  static const std::vector<ValueCase> cases = {
      {Command::Run, "--seed", "18446744073709551615", [](auto& o) { return o.seed == UINT64_MAX; }},
      {Command::Play, "--seed", "18446744073709551615",
       [](auto& o) { return o.seed == UINT64_MAX && o.seedGiven; }},
      {Command::Play, "--lang", "en", [](auto& o) { return o.language == Language::English; }},
      {Command::Run, "--frames", "0", [](auto& o) { return o.frames == 0; }},
      {Command::Play, "--frames", "1000000", [](auto& o) { return o.frames == 1'000'000; }},
      {Command::Run, "--swap", "3,0,Left@7",
       [](auto& o) { return o.swaps.size() == 1 && o.swaps[0].x == 3 && o.swaps[0].side == Side::Left; }},
      {Command::Play, "--swap", "1,2,Top@0",
       [](auto& o) { return o.swaps.size() == 1 && o.swaps[0].y == 2 && o.swaps[0].frame == 0; }},
      {Command::Run, "--drag", "10.5,20,30,-40@5+3",
       [](auto& o) { return o.drags.size() == 1 && o.drags[0].sx == 10.5f && o.drags[0].steps == 3; }},
      {Command::Play, "--drag", "1,2,3,4@9",
       [](auto& o) { return o.drags.size() == 1 && o.drags[0].frame == 9 && o.drags[0].steps == 5; }},
      {Command::Run, "--touch", "1,2,3,4@9+2",
       [](auto& o) {
         // A touch lands in the same list as a drag, and only kind tells them apart. The number
         // after + is the step count; the --drag row without it gets 5.
         return o.drags.size() == 1 && o.drags[0].kind == app::PointerKind::Touch && o.drags[0].steps == 2;
       }},
      {Command::Play, "--touch", "1,2,3,4@9",
       [](auto& o) { return o.drags.size() == 1 && o.drags[0].kind == app::PointerKind::Touch; }},
      {Command::Run, "--tap", "11,0@30",
       [](auto& o) {
         // 11 is the last column taken: UsageFaults has 12 refused as outside any board.
         return o.taps.size() == 1 && o.taps[0].x == 11 && o.taps[0].y == 0 && o.taps[0].frame == 30;
       }},
      {Command::Play, "--tap", "2,3@0", [](auto& o) { return o.taps.size() == 1 && o.taps[0].y == 3; }},
      {Command::Run, "--booster", "FreeBombs@120",
       [](auto& o) {
         return o.boosters.size() == 1 && o.boosters[0].name == "FreeBombs" && o.boosters[0].frame == 120;
       }},
      {Command::Play, "--booster", "Cut@0",
       [](auto& o) { return o.boosters.size() == 1 && o.boosters[0].name == "Cut"; }},
      {Command::Run, "--dump", "-", [](auto& o) { return o.dump == "-"; }},
      {Command::Play, "--dump", "out.json", [](auto& o) { return o.dump == "out.json"; }},
      {Command::Play, "--screenshot", "shot.png", [](auto& o) { return o.screenshot == "shot.png"; }},
      {Command::Play, "--size", "64x8192", [](auto& o) { return o.width == 64 && o.height == 8192; }},
      {Command::Play, "--safe-area", "48,0,4096,12",
       [](auto& o) {
         // The order is TOP,RIGHT,BOTTOM,LEFT, and 4096 is the largest inset taken, 4097 being
         // refused below.
         return o.safeArea == engine::ScreenInsets{48, 0, 4096, 12};
       }},
      {Command::Play, "--dpi", "480", [](auto& o) { return o.dpi == 480.0f; }},
      {Command::Bot, "--seed", "7", [](auto& o) { return o.seed == 7; }},
      {Command::Bot, "--plays", "1000000", [](auto& o) { return o.bot.plays == 1'000'000; }},
      {Command::Bot, "--jobs", "1", [](auto& o) { return o.bot.jobs == 1; }},
      {Command::Bot, "--policy", "smart", [](auto& o) { return o.bot.policy == "smart"; }},
      {Command::Bot, "--json", "-", [](auto& o) { return o.bot.json == "-"; }},
      {Command::Bot, "--replay", "plays", [](auto& o) { return o.bot.replay == "plays"; }},
      {Command::Play, "--record", "play.json", [](auto& o) { return o.record == "play.json"; }},
      {Command::Run, "--replay", "play.json", [](auto& o) { return o.replay == "play.json"; }, true},
      {Command::Play, "--replay", "play.json", [](auto& o) { return o.replay == "play.json"; }, true},
      {Command::Bot, "--shard", "2/3",
       [](auto& o) { return o.bot.shardIndex == 2 && o.bot.shardCount == 3; }},
  };
  return cases;
}

// Each row is parsed twice, for example as the two words --seed and 7, then as the single word
// --seed=7, and both must leave the same options.
TEST(CommandLine, EveryValueFlagTakesItsValueAsTheNextWordOrAfterEquals) {
  for (const ValueCase& c : ValueCases()) {
    for (const bool joined : {false, true}) {
      std::vector<std::string> words = {c.flag, c.value};
      if (joined)
        words = {std::string(c.flag) + "=" + c.value};
      // The joined form has one word only, so words[1] may be read just in the other branch.
      SCOPED_TRACE(std::string(Name(c.command)) + " " + words[0] + (joined ? "" : " " + words[1]));
      std::string error;
      const auto options =
          c.withoutLevel ? app::ParseCommandLine(c.command, words, error) : Parse(c.command, words, error);
      ASSERT_TRUE(options) << error;
      EXPECT_TRUE(c.holds(*options));
      // The value must not be mistaken for a level file, nor may a recording fill in the level by
      // itself.
      EXPECT_EQ(options->level, c.withoutLevel ? "" : "level.json");
    }
  }
}

// The table above is only worth something while it has every flag that takes a value.
TEST(CommandLine, ValueCasesCoverEveryFlagOfEveryCommand) {
  // Pairs, not names alone: --frames needs a row for run and one for play. The flag is kept as a
  // std::string, so the lookup compares text and not pointers.
  std::set<std::pair<Command, std::string>> covered;
  for (const ValueCase& c : ValueCases())
    covered.insert({c.command, c.flag});
  // Only accepted pairs are asked for: --plays belongs to the bot, so no row is wanted for run or
  // play. The opposite mistake, a row for a flag its command does not take, fails in the test
  // above, where it does not parse.
  for (const app::Flag& flag : app::Flags())
    for (const Command command : {Command::Run, Command::Play, Command::Bot})
      if (flag.value && app::Accepts(flag, command)) {
        EXPECT_TRUE(covered.count({command, flag.name})) << Name(command) << " " << flag.name;
      }
}

TEST(CommandLine, FlagsWithoutAValue) {
  std::string error;
  auto options = Parse(Command::Run, {"--until-quiet"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->untilQuiet);
  EXPECT_FALSE(options->help);
  options = Parse(Command::Run, {"--give-up"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->giveUp);
  EXPECT_FALSE(options->debug);
  EXPECT_FALSE(options->jvm);
  for (const Command command : {Command::Run, Command::Play}) {
    SCOPED_TRACE(Name(command));
    options = Parse(command, {"--debug"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->debug);
  }
  options = Parse(Command::Play, {"--jvm"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->jvm);
  // --help ends the reading, so what follows it, and a missing level, do not matter.
  for (const Command command : {Command::Run, Command::Play, Command::Bot}) {
    SCOPED_TRACE(Name(command));
    // Called directly, since Parse would supply the level whose absence is part of the case.
    // --help has to come first, or --bogus would be read before it.
    options = app::ParseCommandLine(command, {"--help", "--bogus"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->help);
  }
}

TEST(CommandLine, DefaultsWhenNothingIsSaid) {
  std::string error;
  const auto options = app::ParseCommandLine(Command::Play, {}, error);
  ASSERT_TRUE(options) << error; // play needs no level
  EXPECT_TRUE(options->level.empty());
  // There is a seed even when none was typed, so the value alone does not tell a default 1 from a
  // given one; seedGiven does.
  EXPECT_EQ(options->seed, 1u);
  EXPECT_FALSE(options->seedGiven); // the window then draws its own
  EXPECT_FALSE(options->language);  // the stored one stays
  EXPECT_FALSE(options->frames);
  EXPECT_TRUE(options->dump.empty());
  EXPECT_EQ(options->width, 540);
  EXPECT_EQ(options->height, 960);
}

TEST(CommandLine, UsageFaults) {
  struct Case {
    Command command;
    std::vector<std::string> words; // after the level
    // A part of the message is enough, as the error may go on to quote the word at fault.
    const char* says;
  };
  // Limits are tried just outside the range: 18446744073709551616 is 2^64, one more than a 64-bit
  // seed can hold, and --dpi 47 is one below its minimum of 48. The same value can be a fault for
  // one command only, so the command belongs to the row.
  const Case cases[] = {
      {Command::Run, {""}, "an empty word is no level file"},
      {Command::Run, {"--bogus"}, "unknown flag '--bogus'"},
      {Command::Play, {"--bogus=3"}, "unknown flag '--bogus'"},
      {Command::Run, {"--until-quiet=1"}, "--until-quiet takes no value"},
      {Command::Play, {"--help=yes"}, "--help takes no value"},
      {Command::Play, {"--debug=1"}, "--debug takes no value"},
      {Command::Run, {"--seed"}, "--seed needs a value"},
      {Command::Play, {"--size"}, "--size needs a value"},
      {Command::Run, {"--size", "100x100"}, "--size is not a flag of chipfall run"},
      {Command::Run, {"--screenshot", "a.png"}, "--screenshot is not a flag of chipfall run"},
      {Command::Play, {"--until-quiet"}, "--until-quiet is not a flag of chipfall play"},
      {Command::Run, {"--jvm"}, "--jvm is not a flag of chipfall run"},
      {Command::Play, {"--jvm=yes"}, "--jvm takes no value"},
      {Command::Run, {"--seed", "-1"}, "--seed needs a whole number"},
      {Command::Play, {"--seed=18446744073709551616"}, "--seed needs a whole number"},
      {Command::Run, {"--frames", "10000001"}, "--frames needs a whole number from 0 to 10000000"},
      {Command::Play, {"--frames", "0"}, "--frames needs a whole number from 1 to 1000000"},
      {Command::Play, {"--frames=1000001"}, "--frames needs a whole number from 1 to 1000000"},
      {Command::Play, {"--size", "63x100"}, "--size needs WIDTHxHEIGHT"},
      {Command::Play, {"--lang", "fr"}, "--lang needs zh or en, not 'fr'"},
      {Command::Run, {"--lang", "en"}, "--lang is not a flag of chipfall run"},
      {Command::Play, {"--size", "100"}, "--size needs WIDTHxHEIGHT"},
      {Command::Play, {"--safe-area", "10,10,10"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
      {Command::Play, {"--safe-area", "10,10,10,10,10"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
      {Command::Play, {"--safe-area", "10,-1,10,10"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
      {Command::Play, {"--safe-area", "0,0,4097,0"}, "--safe-area needs TOP,RIGHT,BOTTOM,LEFT"},
      {Command::Run, {"--safe-area", "0,0,0,0"}, "--safe-area is not a flag of chipfall run"},
      {Command::Play, {"--dpi", "47"}, "--dpi needs a whole number from 48 to 1000"},
      {Command::Play, {"--dpi", "96.5"}, "--dpi needs a whole number from 48 to 1000"},
      {Command::Run, {"--dump="}, "--dump needs a file name"},
      {Command::Play, {"--screenshot="}, "--screenshot needs a file name"},
      {Command::Play, {"--swap", "2,4,Up@1"}, "is not a side"},
      {Command::Run, {"--tap", "2,4"}, "--tap needs X,Y@FRAME"},
      {Command::Run, {"--tap", "2,4,1@3"}, "--tap needs X,Y@FRAME"},
      {Command::Play, {"--tap", "12,0@3"}, "--tap: cell (12, 0) is outside any board"},
      {Command::Run, {"--tap", "1,1@-2"}, "--tap needs X,Y@FRAME"},
      {Command::Run, {"--booster", "Cut"}, "--booster needs NAME@FRAME"},
      {Command::Play, {"--booster", "cut@3"}, "--booster: 'cut' is not a booster"},
      {Command::Run, {"--booster", "Shake@x"}, "--booster needs NAME@FRAME"},
      {Command::Run, {"other.json"}, "only one level file"},
      {Command::Bot, {"--plays", "0"}, "--plays needs a whole number from 1 to 1000000"},
      {Command::Bot, {"--jobs=0"}, "--jobs needs a whole number from 1 to 256"},
      {Command::Bot, {"--policy", "Greedy"}, "--policy needs greedy, random or smart"},
      {Command::Bot, {"--replay="}, "--replay needs a folder"},
      {Command::Bot, {"--dump", "-"}, "--dump is not a flag of chipfall bot"},
      {Command::Run, {"--plays", "3"}, "--plays is not a flag of chipfall run"},
      {Command::Run, {"--record", "r.json"}, "--record is not a flag of chipfall run"},
      {Command::Play, {"--record="}, "--record needs a file name"},
      {Command::Run, {"--replay", "r.json"}, "--replay plays the level of its recording; give no level file"},
  };
  for (const Case& c : cases) {
    std::string trace = Name(c.command);
    for (const auto& w : c.words)
      trace += " " + w;
    SCOPED_TRACE(trace);
    // Fresh for each row, so a message left by the row before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(Parse(c.command, c.words, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  // Parse would add a level, so these calls go round it. Play is absent because it starts without
  // one.
  EXPECT_FALSE(app::ParseCommandLine(Command::Run, {"--seed", "3"}, error));
  EXPECT_EQ(error, "no level file given");
  EXPECT_FALSE(app::ParseCommandLine(Command::Bot, {"--plays", "3"}, error));
  EXPECT_EQ(error, "no level file given");
  // A recording is played with its own input only.
  for (const char* scripted : {"--swap=1,1,Top@3", "--drag=1,1,9,9@3", "--tap=1,1@3", "--booster=Cut@3"}) {
    // The form with = keeps flag and value in one word, so a single loop variable carries both.
    EXPECT_FALSE(app::ParseCommandLine(Command::Run, {"--replay", "r.json", scripted}, error)) << scripted;
    EXPECT_NE(error.find("give no scripted input"), std::string::npos) << error;
  }
  EXPECT_FALSE(app::ParseCommandLine(Command::Play, {"--replay", "r.json", "--record", "again.json"}, error));
  EXPECT_NE(error.find("nor --record"), std::string::npos) << error;
}

// Level files may stand before, between and after flags and keep their order. The 5 belongs to
// --plays and must not show up among the levels.
TEST(CommandLine, TheBotTakesEveryLevelGiven) {
  std::string error;
  const auto options =
      app::ParseCommandLine(Command::Bot, {"a.json", "--plays", "5", "b.json", "c.json"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->levels, (std::vector<std::filesystem::path>{"a.json", "b.json", "c.json"}));
  EXPECT_EQ(options->bot.plays, 5);
  EXPECT_FALSE(options->bot.jobs);
  EXPECT_EQ(options->bot.policy, "greedy");
}

// Each command's help lists exactly the flags it takes.
TEST(CommandLine, HelpListsTheCommandsOwnFlags) {
  for (const Command command : {Command::Run, Command::Play, Command::Bot}) {
    SCOPED_TRACE(Name(command));
    const std::string help = app::Help(command);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the help begins with the usage text.
    EXPECT_EQ(help.rfind(app::Usage(command), 0), 0u) << help;
    // A name may stand for one flag of one command and another of the next (--replay).
    std::map<std::string, bool> takes;
    // A name not seen yet starts as false, and the "or" keeps an earlier true: when two flags
    // share a name, one accepted by this command is enough.
    for (const app::Flag& flag : app::Flags())
      takes[flag.name] = takes[flag.name] || app::Accepts(flag, command);
    // The spaces around the name keep a longer flag with the same beginning from counting as this
    // one.
    for (const auto& [name, taken] : takes)
      EXPECT_EQ(help.find("  " + name + " ") != std::string::npos, taken) << name;
  }
}

// The real program: --help is no usage fault, an unknown flag is.
TEST(CommandLine, ProgramExitCodes) {
  for (const Command command : {Command::Run, Command::Play, Command::Bot}) {
    SCOPED_TRACE(Name(command));
    const testsupport::ProgramRun help = testsupport::RunProgram(std::string(Name(command)) + " --help");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    // Help that was asked for goes to standard output, in full and with nothing added. After a
    // fault the usage goes to the error stream instead, and standard output stays empty.
    EXPECT_EQ(help.out, app::Help(command));
    const testsupport::ProgramRun bad = testsupport::RunProgram(std::string(Name(command)) + " --bogus");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find(app::Usage(command)), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty()) << bad.out;
  }
}

// A word with control characters in it comes back printable in the one error line.
// The words are made by printf in the shell, which plain quotes cannot type.
TEST(CommandLine, QuotedWordsArePrintable) {
  struct Case {
    std::string args;
    std::string firstLine;
  };
  // The args are shell text, where printf makes the real byte: \033 becomes 0x1B, and the program
  // must print it as the four characters \x1B. The raw strings need the sh delimiter because the
  // text itself contains a closing parenthesis followed by a quote, which would end a plain raw
  // string early.
  const Case cases[] = {
      {R"sh("$(printf 'x\033[2Jy')")sh", "chipfall: unknown command 'x\\x1B[2Jy' (try --help)"},
      {R"sh(levels "$(printf 'a\nb')")sh", "chipfall levels: unknown subcommand 'a\\x0Ab'"},
      {R"sh(run --seed "$(printf '1\n2')")sh",
       "chipfall run: --seed needs a whole number from 0 to 18446744073709551615, not '1\\x0A2'"},
      {R"sh(levels check "$(printf 'no\033such')")sh", "no\\x1Bsuch: no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const testsupport::ProgramRun run = testsupport::RunProgram(c.args);
    EXPECT_NE(run.exitCode, 0);
    // A raw newline from the word would end the first line early, leaving the text after it out of
    // the comparison, and the row would fail.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
  }
}

// A long word is quoted only in part, with its length: the line stays readable.
TEST(CommandLine, LongWordsAreCutInErrors) {
  const std::string digits(5000, '9');
  const std::string chinese = "\u4e2d\u6587"; // two 3-byte characters, cut between bytes below
  struct Case {
    Command command;
    std::vector<std::string> words;
    const char* says;
  };
  // The rows reach the error by different ways: a value, a flag's name, a second level file. In
  // the --lang row the 79 letters put the first Chinese character at bytes 79 to 81, so a cut
  // after 80 bytes would fall inside it.
  const Case cases[] = {
      {Command::Run, {"--seed", digits}, "--seed needs a whole number"},
      {Command::Run, {"--frames", digits}, "--frames needs a whole number"},
      {Command::Run, {"--swap", digits + "@1"}, "--swap"},
      {Command::Run, {"--" + digits}, "unknown flag"},
      {Command::Play, {"--lang", std::string(79, 'a') + chinese + digits}, "--lang needs zh or en"},
      {Command::Run, {"other-" + digits + ".json"}, "only one level file"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.command, c.words, error));
    // Placed after the call because the trace takes the text as it is now, and before it the error
    // is empty.
    SCOPED_TRACE(error);
    EXPECT_NE(error.find(c.says), std::string::npos);
    EXPECT_LT(error.size(), 300u);
    EXPECT_NE(error.find("... ("), std::string::npos) << "the cut is shown";
    // 0xE4 is the first byte of the first Chinese character in UTF-8, so finding it would mean
    // that part of that character was left before the cut.
    EXPECT_EQ(error.find("\xE4"), std::string::npos) << "no character is cut in half";
  }
}

} // namespace
} // namespace chipfall::testing
