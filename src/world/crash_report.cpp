#include "world/crash_report.h"

#include "core/cp1250.h"
#include "world/frame_state.h"

namespace kvr {
namespace {

std::function<CrashReportState()>& stateSource() {
    static std::function<CrashReportState()> source;
    return source;
}

}  // namespace

std::vector<CrashReportField> crashReportFields(const CrashReportState& s) {
    std::vector<CrashReportField> fields;
    std::string label = s.activityCode;
    if (s.gameDataLabel.find("neofici") != std::string::npos) label += "X";
    fields.emplace_back("navesti", label);
    fields.emplace_back("sezona", std::to_string(static_cast<long long>(s.seasonIndex) + 1));
    fields.emplace_back("verze", "1.0");
    fields.emplace_back("update", s.dataLabel);
    fields.emplace_back("load update", s.gameDataLabel);
    fields.emplace_back("hash", utf8Left(s.dataDigest, 10) + "...");
    fields.emplace_back("liga", s.leagueCode);
    fields.emplace_back("tym", s.teamName);
    fields.emplace_back("seasonRound", std::to_string(s.dayIndex));
    if (s.hasCalendar) fields.emplace_back("round", s.roundCaption);
    fields.emplace_back("gdi", "0");
    if (s.scenarioMode) fields.emplace_back("scenar", s.scenarioTitle);
    return fields;
}

void setCrashReportStateSource(std::function<CrashReportState()> source) { stateSource() = std::move(source); }

CrashReportState currentCrashReportState() {
    CrashReportState state;
    if (stateSource()) state = stateSource()();
    // The activity code lives here, so the report always has the latest one.
    state.activityCode = activityCode();
    return state;
}

std::string formatCrashReport(const std::string& headline, const std::string& message,
                              const std::vector<CrashReportField>& fields) {
    std::string out = headline + "\n";
    if (!message.empty()) out += "error: " + message + "\n";
    for (const auto& [name, text] : fields) out += name + ": " + text + "\n";
    return out;
}

}  // namespace kvr
