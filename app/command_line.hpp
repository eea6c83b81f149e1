#pragma once

#include "app/scenario_input.hpp"
#include "engine/input/input.hpp"
#include "game/text/string_table.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace chipfall::app {

using Args = std::vector<std::string>;

// The commands that share the flag table.
enum class Command { Run, Play, Bot };

const char* CommandName(Command command); // "run", "play", "bot"

// What only `chipfall bot` is told.
struct BotOptions {
  int plays = 200;
  // Unset: one worker per core.
  std::optional<int> jobs;
  std::string policy = "greedy";
  // "-" for standard output, else a file path; empty when --json was not given.
  std::string json;
  // The folder for each play's replay command; empty when --replay was not given.
  std::string replay;
  // --shard K/N: play only shard K of N and write a partial report (to --json).
  std::optional<int> shardIndex;
  int shardCount = 1;
};

// What `chipfall run` and `chipfall play` are told; each flag fills its own field.
struct CommandOptions {
  bool help = false;
  // Empty when none was given: play then opens on the level list.
  std::filesystem::path level;
  // Every level file given, for the one command that takes several (bot).
  std::vector<std::filesystem::path> levels;
  uint64_t seed = 1;
  // False unless --seed was given: the window then draws a fresh seed for each play.
  bool seedGiven = false;
  // The language of the texts, applied and stored; unset keeps the stored one.
  std::optional<Language> language;
  // Unset unless --frames was given: run steps kRunFrames then (or, with --until-quiet,
  // up to kQuietFrameCap), play until the window closes.
  std::optional<int> frames;
  bool untilQuiet = false;
  std::vector<ScriptedSwap> swaps;
  std::vector<ScriptedDrag> drags;
  std::vector<ScriptedTap> taps;
  std::vector<ScriptedBooster> boosters;
  // "-" for standard output, else a file path; empty when --dump was not given.
  std::string dump;
  std::string screenshot;
  // play: the file that --record writes the window play to; empty without it.
  std::filesystem::path record;
  // run, play: the recording --replay plays again; empty without it.
  std::filesystem::path replay;
  // A development run (engine::AppInfo::isEditor) with the debug overlay.
  bool debug = false;
  int width = kRunnerScreenWidth;
  int height = kRunnerScreenHeight;
  // play: edges kept clear as if a notch were there (pixels), and the display's density
  // (0: the system's).
  engine::ScreenInsets safeArea;
  float dpi = 0.0f;
  // play: start a Java VM with the platform service for the platform bridge.
  bool jvm = false;
  // The runner turns down the offers of more moves or time, as the bot does.
  bool giveUp = false;
  BotOptions bot;
};

// One flag, once for every command that takes it.
struct Flag {
  const char* name;  // "--seed"
  const char* value; // how its value reads in the help ("N"); nullptr when it takes none
  bool run;          // accepted by `chipfall run`
  bool play;         // accepted by `chipfall play`
  const char* help;
  // Applies the value (empty for a flag without one); the error message, empty when the
  // value is accepted. The command is passed for the one flag whose range differs.
  std::string (*apply)(Command command, const std::string& value, CommandOptions& options);
  bool bot = false; // accepted by `chipfall bot`
};

std::span<const Flag> Flags();
bool Accepts(const Flag& flag, Command command);

// Reads the words after the command's name: flags written "--name value" or
// "--name=value", and the level file. Nothing, with the message in `error`, for a usage
// fault. --help ends the reading at once.
std::optional<CommandOptions> ParseCommandLine(Command command, const Args& args, std::string& error);

// "usage: chipfall run LEVEL.json [FLAG]...", with a line break.
std::string Usage(Command command);
// The usage, what the command does and every flag it takes.
std::string Help(Command command);

} // namespace chipfall::app
