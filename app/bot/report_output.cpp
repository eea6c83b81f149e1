/*
 * Sends a finished report to its outputs and turns it into the process's exit code.
 */
#include "app/bot/report_output.hpp"

#include "app/state_dump.hpp"

#include <algorithm>

namespace chipfall::app {

bool WriteBotReport(const std::vector<LevelReport>& reports, const BotRunInfo& info, const std::string& json,
                    std::string& error) {
  // With "-" the table is skipped, so standard output holds nothing but the JSON.
  if (json != "-" && !WriteOutput(ReportTable(reports), "-", "the report", error))
    return false;
  return json.empty() || WriteOutput(ReportJson(reports, info).dump(2) + "\n", json, "the report", error);
}

int BotExitCode(const std::vector<LevelReport>& reports) {
  // One bad level is enough; a play that was merely lost does not count.
  const bool failed = std::any_of(reports.begin(), reports.end(),
                                  [](const LevelReport& r) { return !r.error.empty() || !r.broken.empty(); });
  return failed ? 1 : 0;
}

} // namespace chipfall::app
