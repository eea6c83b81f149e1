// Replays the golden corpus (tests/golden/corpus.json, recorded by tools/golden.py):
// scripted plays of the first levels and a few fixtures, several seeds each, with swaps
// that cause cascades, power-ups and combinations, and plays of every shipped level to
// its end (wins with the burn of the moves left, losses with the offers turned down). Every dump must stay
// byte for byte what it was when recorded; a change here is a change of behaviour to review.
#include "tests/support/run_program.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kRoot = CHIPFALL_TESTS_ROOT;

struct GoldenCase {
  std::string name;
  std::string args;
  std::string hash;
  std::string summary;
};

// GoogleTest finds this function by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::string Fnv1a64(const std::string& text) {
  uint64_t h = 0xCBF29CE484222325ull;
  // Bytes are read as unsigned: a signed char of 0x80 or more would be sign-extended and flip the
  // upper bits of the hash.
  for (unsigned char c : text)
    h = (h ^ c) * 0x100000001B3ull;
  // Sixteen hex digits, padded with zeros, and the closing null.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::vector<GoldenCase> LoadCorpus() {
  std::ifstream in(kRoot + "/tests/golden/corpus.json");
  const nlohmann::json corpus = nlohmann::json::parse(in);
  std::vector<GoldenCase> cases;
  for (const auto& c : corpus.at("cases")) {
    GoldenCase g;
    g.name = c.at("name");
    g.args = "'" + kRoot + "/" + c.at("level").get<std::string>() + "' --seed " +
             std::to_string(c.at("seed").get<uint64_t>()) + " --frames " +
             std::to_string(c.at("frames").get<int>());
    for (const auto& f : c.value("flags", nlohmann::json::array())) {
      g.args += ' ';
      g.args += f.get<std::string>();
    }
    for (const auto& s : c.at("swaps"))
      g.args += " --swap " + s.get<std::string>();
    g.hash = c.at("hash");
    g.summary = c.at("summary").dump();
    cases.push_back(g);
  }
  return cases;
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, DumpIsUnchanged) {
  const GoldenCase& c = GetParam();
  const auto run = chipfall::testsupport::RunProgram("run " + c.args + " --dump -");
  // Stops here on failure, since the output of a failed run may not be JSON.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto state = nlohmann::json::parse(run.out);
  const nlohmann::json summary = {{"score", state["session"]["score"]},
                                  {"movesCount", state["session"]["movesCount"]},
                                  {"eventCount", state["session"]["eventCount"]},
                                  {"created", state["created"]["total"]}};
  // Checked without stopping the test, so a mismatch still lets the hash comparison report as
  // well.
  EXPECT_EQ(summary.dump(), c.summary) << "the play ended differently";
  EXPECT_EQ(Fnv1a64(run.out), c.hash)
      << "the dump changed; `tools/golden.py dumps BUILD DIR` writes every case's dump for diffing";
}

INSTANTIATE_TEST_SUITE_P(Corpus, Golden, testing::ValuesIn(LoadCorpus()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           std::string name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names. Case names must still differ after the replacement: "a-b" and
                           // "a_b" would both become "a_b".
                           for (char ch : info.param.name)
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

} // namespace
