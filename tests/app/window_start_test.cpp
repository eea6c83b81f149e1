/*
 * Checks which language a player starts with and where progress is kept. One test calls the locale
 * mapping directly; the rest, built only with SDL, start the real program for two frames in a
 * prepared folder and environment. They then read the language from the recording that run wrote,
 * or compare the progress files it left. Tests that run the program twice on one folder depend on
 * the first run's stored progress, so the order of those runs matters.
 */
#include "game/text/language.hpp"
#include "tests/support/level_files.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scoped_env.hpp"
#include "tests/support/temp_path.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace chipfall {
namespace {

namespace fs = std::filesystem;

// Matching the first two letters is not enough: "en", "en_GB" and "en-AU" give English, but "eng"
// gives Chinese, as does an empty locale.
TEST(SystemLanguage, EnglishOrChineseAsTheLocaleNamesChineseOtherwise) {
  struct Case {
    const char* locale;
    Language language;
  };
  const std::vector<Case> cases = {
      {"en_US.UTF-8", Language::English}, {"en_GB", Language::English},       {"en-AU", Language::English},
      {"en", Language::English},          {"zh_CN.UTF-8", Language::Chinese}, {"zh-TW", Language::Chinese},
      {"fr_FR.UTF-8", Language::Chinese}, {"C", Language::Chinese},           {"", Language::Chinese},
      {"eng", Language::Chinese},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

#ifdef CHIPFALL_HAS_SDL
// A short window play on SDL's dummy video driver, progress in its own folder; what
// its recording says it began with.
struct WindowRun {
  int exitCode = -1;
  std::string err;
  // Stays null when the run left no file. Calling value() on a null json throws, so callers assert
  // the exit code first.
  nlohmann::json recording;
};

// An empty folder of its own for a test's progress.
fs::path FreshFolder(const std::string& name) {
  const fs::path data = testsupport::TempPath(name);
  // A failed ASSERT returns before a test's own cleanup, so leftovers of an earlier run are
  // cleared here. A folder that does not exist is no error.
  fs::remove_all(data);
  fs::create_directories(data);
  return data;
}

WindowRun PlayInAWindow(const fs::path& data, const std::optional<std::string>& lang,
                        const std::string& flags) {
  // These must be named locals: a temporary would end on its own line, before the program starts.
  const testsupport::ScopedEnv display("DISPLAY", ":dummy");
  const testsupport::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const testsupport::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  const testsupport::ScopedEnv dir("CHIPFALL_DATA_DIR", data.string());
  // LC_ALL and LANGUAGE take precedence over LANG, so a value from the developer's shell could
  // otherwise decide the result instead of lang.
  const testsupport::ScopedEnv all("LC_ALL", std::nullopt);
  const testsupport::ScopedEnv language("LANGUAGE", std::nullopt);
  const testsupport::ScopedEnv locale("LANG", lang);
  const fs::path recording = data / "start.json";
  const std::string level = (testsupport::SourceLevels() / "01-first-steps.json").string();
  const testsupport::ProgramRun run = testsupport::RunProgram(
      "play \"" + level + "\" --frames 2 --record \"" + recording.string() + "\" " + flags);
  WindowRun out{run.exitCode, run.err, {}};
  std::ifstream in(recording);
  if (in)
    out.recording = nlohmann::json::parse(in);
  return out;
}

TEST(SystemLanguage, ANewPlayerGetsTheSystemsLanguageUntilOneIsChosen) {
  struct Case {
    const char* name;
    std::optional<std::string> lang;
    const char* flags;
    const char* language;
  };
  const std::vector<Case> cases = {
      {"an English desktop", "en_US.UTF-8", "", "en"},
      {"a Chinese desktop", "zh_CN.UTF-8", "", "zh"},
      {"neither", "de_DE.UTF-8", "", "zh"},
      {"no locale", std::nullopt, "", "zh"},
      {"--lang over the system", "en_US.UTF-8", "--lang zh", "zh"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that no language stored by the case before can decide this
    // one.
    const fs::path data = FreshFolder("system_language");
    const WindowRun run = PlayInAWindow(data, c.lang, c.flags);
    ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
    EXPECT_EQ(run.recording.value("language", ""), c.language) << c.name;
    fs::remove_all(data);
  }
}

TEST(SystemLanguage, AChosenLanguageIsKeptOverTheSystems) {
  const fs::path data = FreshFolder("chosen_language");
  ASSERT_EQ(PlayInAWindow(data, "zh_CN.UTF-8", "--lang en").exitCode, 0);
  // The locale still says Chinese and no flag is given, so "en" can only come from what the first
  // run stored.
  const WindowRun later = PlayInAWindow(data, "zh_CN.UTF-8", "");
  ASSERT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(later.recording.value("language", ""), "en");
  fs::remove_all(data);
}

// A development run (--debug) unlocks every level; what it keeps must not become the
// player's progress.
TEST(DevelopmentProgress, ADebugRunKeepsItsProgressApart) {
  const fs::path data = FreshFolder("debug_progress");
  ASSERT_EQ(PlayInAWindow(data, "C", "--lang en").exitCode, 0);
  std::ifstream before(data / "progress.json");
  const nlohmann::json player = nlohmann::json::parse(before);
  // Stored as 1 for en and 0 for zh; the default of -1 makes a missing key fail either check.
  ASSERT_EQ(player.value("Language", -1), 1);

  // The opposite language is chosen on purpose: a write to the player's file would turn its 1 into
  // 0 and break the comparison below.
  const WindowRun debug = PlayInAWindow(data, "C", "--debug --lang zh");
  ASSERT_EQ(debug.exitCode, 0) << debug.err;
  std::ifstream after(data / "progress.json");
  EXPECT_EQ(nlohmann::json::parse(after), player) << "the player's progress is as it was";
  std::ifstream apart(data / "progress-debug.json");
  ASSERT_TRUE(apart) << "the development run keeps its own";
  EXPECT_EQ(nlohmann::json::parse(apart).value("Language", -1), 0);
  fs::remove_all(data);
}
#endif // CHIPFALL_HAS_SDL

} // namespace
} // namespace chipfall
