#pragma once

#include "app/bot/bot_report.hpp"

#include <string>
#include <vector>

namespace chipfall::app {

// The table on standard output (unless the JSON goes there), then the JSON report to
// `json` when it is given ("-" for standard output). False, with error saying why, when
// one cannot be written.
bool WriteBotReport(const std::vector<LevelReport>& reports, const BotRunInfo& info, const std::string& json,
                    std::string& error);

// The exit code of a report: 1 when a level did not load or a play broke a rule.
int BotExitCode(const std::vector<LevelReport>& reports);

} // namespace chipfall::app
