/*
 * Turns the words after a command's name into CommandOptions, driven by one table, kFlags, which
 * ties a flag's name and help to the commands that accept it and to a function that checks and
 * stores its value. ParseCommandLine looks a word up with Find, settles its value and calls that
 * function; a non-empty string coming back is the error message and ends the parse. Rules that
 * span several options are checked after the last word. Help prints from the same table, so a new
 * row reaches the parser and the help together.
 */
#include "app/command_line.hpp"

#include "app/bot/policies.hpp"
#include "engine/core/printable_text.hpp"
#include "game/text/language.hpp"

#include <charconv>

namespace chipfall::app {

namespace {

// Quoted input, cut to a readable length: a 5,000-digit number is no error message.
std::string Cut(const std::string& text) { return engine::ShortPrintableText(text); }

// Succeeds only when from_chars reads the text to its end and the number lies from low to high,
// both included; on failure `out` keeps its old value. from_chars skips no spaces and takes no
// '+', so " 5", "+5", "5x" and "" all fail, and a number too large for Int fails through ec.
template <class Int> bool ParseWhole(const std::string& text, Int low, Int high, Int& out) {
  Int v{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc{} || ptr != end || v < low || v > high)
    return false;
  out = v;
  return true;
}

std::string Seed(Command, const std::string& v, CommandOptions& o) {
  // low, high and o.seed must agree on one type for Int, hence uint64_t{0} and not a plain 0.
  if (!ParseWhole(v, uint64_t{0}, UINT64_MAX, o.seed))
    return "--seed needs a whole number from 0 to 18446744073709551615, not '" + Cut(v) + "'";
  // Kept apart from the number, because `--seed 1` stores the same value as the default.
  o.seedGiven = true;
  return {};
}

// The runner may step no frame at all; in the window 0 would mean "until it closes",
// which is what leaving the flag out says.
std::string Frames(Command command, const std::string& v, CommandOptions& o) {
  const bool run = command == Command::Run;
  const int low = run ? 0 : 1;
  const int high = run ? 10'000'000 : 1'000'000;
  // o.frames is an optional, which ParseWhole cannot fill, so the number is read into a local
  // first.
  int frames = 0;
  if (!ParseWhole(v, low, high, frames))
    return "--frames needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not '" + Cut(v) + "'";
  o.frames = frames;
  return {};
}

// ParseSwap answers with an error message, empty on success, which is handed on unchanged. Each
// accepted use appends, so repeated flags add up in the order they were given; --tap and --booster
// work the same way.
std::string Swap(Command, const std::string& v, CommandOptions& o) {
  ScriptedSwap swap;
  std::string problem = ParseSwap(v, swap);
  if (problem.empty())
    o.swaps.push_back(swap);
  return problem;
}

// Shared by --drag and --touch: both append to o.drags, in command-line order, and differ only in
// the pointer kind they pass.
std::string AddDrag(PointerKind kind, const std::string& v, CommandOptions& o) {
  ScriptedDrag drag;
  std::string problem = ParseDrag(v, kind, drag);
  if (problem.empty())
    o.drags.push_back(drag);
  return problem;
}

std::string Drag(Command, const std::string& v, CommandOptions& o) {
  return AddDrag(PointerKind::Mouse, v, o);
}
std::string Touch(Command, const std::string& v, CommandOptions& o) {
  return AddDrag(PointerKind::Touch, v, o);
}

std::string Tap(Command, const std::string& v, CommandOptions& o) {
  ScriptedTap tap;
  std::string problem = ParseTap(v, tap);
  if (problem.empty())
    o.taps.push_back(tap);
  return problem;
}

std::string Booster(Command, const std::string& v, CommandOptions& o) {
  ScriptedBooster booster;
  std::string problem = ParseBooster(v, booster);
  if (problem.empty())
    o.boosters.push_back(booster);
  return problem;
}

std::string Dump(Command, const std::string& v, CommandOptions& o) {
  // An empty o.dump means that the flag was not given, so `--dump=` has to be refused here.
  if (v.empty())
    return "--dump needs a file name or '-'";
  o.dump = v;
  return {};
}

std::string UntilQuiet(Command, const std::string&, CommandOptions& o) {
  o.untilQuiet = true;
  return {};
}

std::string Screenshot(Command, const std::string& v, CommandOptions& o) {
  if (v.empty())
    return "--screenshot needs a file name";
  o.screenshot = v;
  return {};
}

std::string Size(Command, const std::string& v, CommandOptions& o) {
  const size_t x = v.find('x');
  int w = 0, h = 0;
  // `540x960` splits at the first 'x' into 540 and 960; a second 'x' would stay in the height's
  // text and fail there. The npos test matters: without it `540` would pass as 540 by 540, since
  // substr(0, npos) and substr(npos + 1), which wraps to 0, both give the whole text.
  if (x == std::string::npos || !ParseWhole(v.substr(0, x), 64, 8192, w) ||
      !ParseWhole(v.substr(x + 1), 64, 8192, h))
    return "--size needs WIDTHxHEIGHT, each 64 to 8192, not '" + Cut(v) + "'";
  o.width = w;
  o.height = h;
  return {};
}

// Four edges in pixels, as a phone's notch, corners and gesture bar would take them.
std::string SafeArea(Command, const std::string& v, CommandOptions& o) {
  int edges[4] = {};
  size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three edges end at a comma and the fourth runs to the end of the text, so a fifth
    // number leaves a comma in the last piece and fails. For `10,0,20,0` the pieces start at 0, 3,
    // 5 and 8.
    const size_t comma = i < 3 ? v.find(',', from) : v.size();
    if (comma == std::string::npos || !ParseWhole(v.substr(from, comma - from), 0, 4096, edges[i]))
      return "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, each 0 to 4096, not '" + v + "'";
    from = comma + 1;
  }
  o.safeArea = {static_cast<float>(edges[0]), static_cast<float>(edges[1]), static_cast<float>(edges[2]),
                static_cast<float>(edges[3])};
  return {};
}

std::string Dpi(Command, const std::string& v, CommandOptions& o) {
  int dpi = 0;
  // The range starts above 0 because a dpi of 0 in the options stands for the system's density.
  if (!ParseWhole(v, 48, 1000, dpi))
    return "--dpi needs a whole number from 48 to 1000, not '" + v + "'";
  o.dpi = static_cast<float>(dpi);
  return {};
}

std::string GiveUp(Command, const std::string&, CommandOptions& o) {
  o.giveUp = true;
  return {};
}

std::string Plays(Command, const std::string& v, CommandOptions& o) {
  if (!ParseWhole(v, 1, 1'000'000, o.bot.plays))
    return "--plays needs a whole number from 1 to 1000000, not '" + Cut(v) + "'";
  return {};
}

std::string Jobs(Command, const std::string& v, CommandOptions& o) {
  int jobs = 0;
  // 0 is refused; leaving the flag out keeps o.bot.jobs unset, which is how one worker per core is
  // asked for.
  if (!ParseWhole(v, 1, 256, jobs))
    return "--jobs needs a whole number from 1 to 256, not '" + Cut(v) + "'";
  o.bot.jobs = jobs;
  return {};
}

std::string Policy(Command, const std::string& v, CommandOptions& o) {
  // The lookup only checks that the policy exists; what is stored is its name.
  if (!PolicyByName(v))
    return "--policy needs greedy, random or smart, not '" + Cut(v) + "'";
  o.bot.policy = v;
  return {};
}

std::string Json(Command, const std::string& v, CommandOptions& o) {
  if (v.empty())
    return "--json needs a file name or '-'";
  o.bot.json = v;
  return {};
}

// The bot's --replay, a folder to write to. ReplayFile serves the same flag name for run and play
// and fills o.replay instead of o.bot.replay.
std::string Replay(Command, const std::string& v, CommandOptions& o) {
  if (v.empty())
    return "--replay needs a folder";
  o.bot.replay = v;
  return {};
}

std::string Record(Command, const std::string& v, CommandOptions& o) {
  if (v.empty())
    return "--record needs a file name";
  o.record = v;
  return {};
}

std::string ReplayFile(Command, const std::string& v, CommandOptions& o) {
  if (v.empty())
    return "--replay needs a recording's file name";
  o.replay = v;
  return {};
}

std::string ShardFlag(Command, const std::string& v, CommandOptions& o) {
  const size_t slash = v.find('/');
  int k = 0, n = 0;
  // N is read before K because it is K's upper limit, and || keeps that order: `3/4` sets n to 4
  // and then accepts 3, while `5/4` fails on K.
  if (slash == std::string::npos || !ParseWhole(v.substr(slash + 1), 1, 1'000'000, n) ||
      !ParseWhole(v.substr(0, slash), 1, n, k))
    return "--shard needs K/N, N from 1 to 1000000 and K from 1 to N, not '" + v + "'";
  o.bot.shardIndex = k;
  o.bot.shardCount = n;
  return {};
}

std::string Lang(Command, const std::string& v, CommandOptions& o) {
  // Stored before it is tested, so an unknown name leaves the option unset; the parse then ends
  // without returning any options.
  o.language = ParseLanguage(v);
  if (!o.language)
    return "--lang needs zh or en, not '" + Cut(v) + "'";
  return {};
}

std::string Debug(Command, const std::string&, CommandOptions& o) {
  o.debug = true;
  return {};
}

std::string Jvm(Command, const std::string&, CommandOptions& o) {
  o.jvm = true;
  return {};
}

std::string HelpFlag(Command, const std::string&, CommandOptions& o) {
  o.help = true;
  return {};
}

// After the value word, the two bools are run and play, in that order; the bool after the function
// is bot, false when left out. So `false, true` in the --size row makes it a flag of play alone. A
// nullptr value word means that the flag takes no value. Help lists the rows in this order.
constexpr Flag kFlags[] = {
    {"--seed", "N", true, true,
     "seed of the game's random source, 0 to 2^64 - 1 (run and --screenshot: default 1; a window "
     "draws a fresh one and logs it; bot: of the first play, default 1, then one more a play)",
     Seed, true},
    {"--frames", "N", true, true,
     "frames to step (run: 0 to 10000000, default 300; play: 1 to 1000000, default until the "
     "window closes, 60 with --screenshot)",
     Frames},
    {"--swap", "X,Y,SIDE@FRAME", true, true,
     "after FRAME frames, ask the chip in cell (X, Y) to swap towards SIDE (Top, Bottom, Right, "
     "Left); may be repeated",
     Swap},
    {"--drag", "SX,SY,EX,EY@FRAME[+N]", true, true,
     "a primary-button drag in screen pixels, origin bottom-left: down after FRAME frames, moving "
     "over N frames (default 5), then up; may be repeated",
     Drag},
    {"--touch", "SX,SY,EX,EY@FRAME[+N]", true, true,
     "the same drag with one finger of a touch screen; may be repeated", Touch},
    {"--tap", "X,Y@FRAME", true, true,
     "after FRAME frames, a primary-button press on the centre of cell (X, Y), released in the next "
     "frame; may be repeated",
     Tap},
    {"--booster", "NAME@FRAME", true, true,
     "after FRAME frames, press the booster bar's button NAME (Cut, Finger, FreeBombs, Shake, "
     "Switch); may be repeated",
     Booster},
    {"--dump", "FILE|-", true, true,
     "write the state as JSON at the end, '-' to standard output (run: '-' unless given; play: "
     "no dump unless given)",
     Dump},
    {"--until-quiet", nullptr, true, false,
     "stop once the board has rested for 2 seconds after the last scripted input; --frames is "
     "then the cap (default 36000)",
     UntilQuiet},
    {"--screenshot", "FILE.png", false, true,
     "run offscreen at 1/60 s a frame and save the last frame as a PNG picture", Screenshot},
    {"--size", "WxH", false, true, "the window's size in pixels, 64 to 8192 each (default 540x960)", Size},
    {"--safe-area", "T,R,B,L", false, true,
     "keep these edges clear as a phone's notch and gesture bar would, in pixels (top, right, bottom, left)",
     SafeArea},
    {"--dpi", "N", false, true,
     "the display's density in dots per inch, 48 to 1000 (default: the system's; 96 makes one dp a pixel)",
     Dpi},
    {"--jvm", nullptr, false, true,
     "start a Java VM with the platform service (platform/java/), so advertising and the other platform "
     "calls go over the real JNI bridge; without it they are simulated",
     Jvm},
    {"--lang", "zh|en", false, true,
     "the language of the game's texts, kept for later plays (default: the kept one, else zh)", Lang},
    {"--debug", nullptr, true, true,
     "a development run with the debug overlay: the session's counters, the frame rate, engine warnings "
     "and errors (F12 or ` shows and hides it; run: the dump lists its entries under \"debug\"); every "
     "level is unlocked, and play keeps its progress apart, in progress-debug.json",
     Debug},
    {"--give-up", nullptr, true, false,
     "turn down the offers of more moves or time at once, as the bot does (its replays use it)", GiveUp},
    {"--plays", "N", false, false, "plays of each level, 1 to 1000000 (default 200)", Plays, true},
    {"--jobs", "N", false, false, "worker threads, 1 to 256 (default: one per core this process may use)",
     Jobs, true},
    {"--policy", "NAME", false, false, "how the bot picks its moves: greedy (default), random or smart",
     Policy, true},
    {"--json", "FILE|-", false, false,
     "write the report as JSON too, '-' to standard output instead of the table", Json, true},
    {"--replay", "DIR", false, false, "write each play's replay command to DIR/LEVEL-SEED.txt", Replay, true},
    {"--record", "FILE", false, true,
     "write every frame's time step and input, with the seed, the level and the progress it began with, "
     "to FILE when the window closes (run --replay FILE plays it again)",
     Record},
    {"--replay", "FILE", true, true,
     "play a recording of play --record again, frame for frame, instead of a level file (run: headless, "
     "--frames N stops after N of its frames)",
     ReplayFile},
    {"--shard", "K/N", false, false,
     "play only shard K of N of every level's plays and write a partial report to --json, for "
     "`chipfall bot merge`",
     ShardFlag, true},
    {"--help", nullptr, true, true, "print this help", HelpFlag, true},
};

struct CommandInfo {
  const char* name;
  const char* levelWord; // how the level reads in the usage
  // Whether a line without a level file is a fault. A --replay of a recording returns before this
  // is looked at.
  bool needsLevel;
  // When false, a second level file on the line is a fault.
  bool manyLevels;
  const char* summary;
};

// The entries are static, so the returned references stay valid for the whole program. Bot leaves
// the switch for the final return, so that every path returns a value; a new Command without its
// own case would get the bot's entry too.
const CommandInfo& Info(Command command) {
  static const CommandInfo run{"run", "LEVEL.json", true, false,
                               "Plays a level headless, 1/60 s a frame, and writes its state as JSON "
                               "(docs/scenario-runner.md)."};
  static const CommandInfo play{"play", "[LEVEL.json]", false, false,
                                "Opens the game window on that level, or on the level list without one."};
  static const CommandInfo bot{"bot", "LEVEL.json...", true, true,
                               "Plays each level many times headless with a bot and reports how hard it is "
                               "(docs/bot.md)."};
  switch (command) {
  case Command::Run:
    return run;
  case Command::Play:
    return play;
  case Command::Bot:
    break;
  }
  return bot;
}

// A name may stand for different flags of different commands (--replay); the one the
// command takes, else any, so that the message can say it is not the command's.
const Flag* Find(const std::string& name, Command command) {
  const Flag* any = nullptr;
  for (const Flag& flag : kFlags)
    if (name == flag.name) {
      if (Accepts(flag, command))
        return &flag;
      // Keeps the first row of that name as the fallback. The caller must test Accepts again to
      // tell it from a real match; nullptr means that no row has the name.
      any = any ? any : &flag;
    }
  return any;
}

} // namespace

const char* CommandName(Command command) { return Info(command).name; }

std::span<const Flag> Flags() { return kFlags; }

bool Accepts(const Flag& flag, Command command) {
  switch (command) {
  case Command::Run:
    return flag.run;
  case Command::Play:
    return flag.play;
  case Command::Bot:
    break;
  }
  return flag.bot;
}

std::optional<CommandOptions> ParseCommandLine(Command command, const Args& args, std::string& error) {
  const std::string me = std::string("chipfall ") + CommandName(command);
  CommandOptions options;
  bool haveLevel = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word.empty()) {
      error = "an empty word is no level file";
      return std::nullopt;
    }
    // A lone '-' counts as a level file here. A flag's separate value does not reach this test,
    // because reading it has already moved i past it.
    if (word.size() < 2 || word[0] != '-') {
      if (haveLevel && !Info(command).manyLevels) {
        error = "only one level file, please: '" + Cut(options.level.string()) + "' and '" + Cut(word) + "'";
        return std::nullopt;
      }
      // `level` keeps the first file while `levels` gets each one, so for run and play both hold
      // the same single file.
      if (!haveLevel)
        options.level = word;
      options.levels.emplace_back(word);
      haveLevel = true;
      continue;
    }
    std::string name = word;
    std::optional<std::string> value;
    // Only the first '=' splits, so `--dump=a=b` gives the value `a=b`. `--dump=` gives a value
    // that is present but empty, so the next word is not taken in its place.
    if (const size_t eq = word.find('='); eq != std::string::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
    }
    const Flag* flag = Find(name, command);
    if (!flag) {
      error = "unknown flag '" + Cut(name) + "' (" + me + " --help lists its flags)";
      return std::nullopt;
    }
    if (!Accepts(*flag, command)) {
      error = name + " is not a flag of " + me + " (" + me + " --help lists its flags)";
      return std::nullopt;
    }
    if (!flag->value && value) {
      error = name + " takes no value";
      return std::nullopt;
    }
    if (flag->value && !value) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return std::nullopt;
      }
      // Taken as it stands even when it begins with '-', which `--dump -` relies on.
      value = args[++i];
    }
    // A flag without a value gets an empty string. Results go straight into options, so a repeated
    // --seed overwrites the earlier one, while the scripted input flags append.
    if (std::string problem = flag->apply(command, value.value_or(""), options); !problem.empty()) {
      error = problem;
      return std::nullopt;
    }
    // Tested inside the loop so that --help is answered without a level file and whatever follows
    // it; a fault in an earlier word has already returned.
    if (options.help)
      return options;
  }
  // Only ReplayFile fills options.replay, so the bot's --replay does not enter this branch.
  if (!options.replay.empty()) {
    // A recording holds its level and its input; anything more would not be replayed.
    if (haveLevel) {
      error = "--replay plays the level of its recording; give no level file";
      return std::nullopt;
    }
    if (!options.swaps.empty() || !options.drags.empty() || !options.taps.empty() ||
        !options.boosters.empty() || !options.record.empty()) {
      error = "--replay plays the input of its recording; give no scripted input nor --record";
      return std::nullopt;
    }
    // Returns ahead of the level check below, which would otherwise refuse `run --replay FILE` for
    // having no level file.
    return options;
  }
  if (!haveLevel && Info(command).needsLevel) {
    error = "no level file given";
    return std::nullopt;
  }
  return options;
}

std::string Usage(Command command) {
  const CommandInfo& info = Info(command);
  return std::string("usage: chipfall ") + info.name + " " + info.levelWord + " [FLAG]...\n";
}

std::string Help(Command command) {
  std::string text = Usage(command) + Info(command).summary + "\n\nflags (--name VALUE or --name=VALUE):\n";
  for (const Flag& flag : kFlags) {
    if (!Accepts(flag, command))
      continue;
    // `  --jobs N` is 10 characters and is padded to 32. The --touch row, at 31, still fits with
    // one space before its text.
    std::string left = std::string("  ") + flag.name;
    if (flag.value)
      left += std::string(" ") + flag.value;
    // The texts start in one column; a long name pushes its own text one space on.
    left.resize(std::max<size_t>(left.size() + 1, 32), ' ');
    text += left;
    text += flag.help;
    text += '\n';
  }
  return text;
}

} // namespace chipfall::app
