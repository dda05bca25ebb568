/*
 * Takes a snapshot of the running game and renders it as the labelled lines of a crash report.
 * currentCrashReportState gets the snapshot from an installed source, or from the world when there
 * is none, and then sets the activity code. crashReportFields turns a snapshot into ordered pairs,
 * and formatCrashReport puts these below a headline and an optional error line. Both of these work
 * on their arguments alone, so they accept a state from anywhere.
 */
#include "world/crash_report.h"

#include "core/cp1250.h"
#include "world/frame_state.h"
#include "world/world_state.h"

namespace kvr {
namespace {

std::function<CrashReportState()>& stateSource() {
    // Constructed on the first call, so a source can be installed whatever the order in which
    // global objects are initialised.
    static std::function<CrashReportState()> source;
    return source;
}

CrashReportState fromWorld() {
    const World& w = world();
    CrashReportState s;
    s.gameDataLabel = w.gameDataLabel;
    s.dataLabel = w.dataLabel;
    s.dataDigest = w.dataDigest;
    s.seasonIndex = w.seasonIndex;
    s.leagueCode = w.currentLeague.code;
    // Slot 0 is refused just like a slot past the end; the team name then stays empty.
    if (w.userTeamSlot >= 1 && w.userTeamSlot < static_cast<int>(w.leagueTeams.size()))
        s.teamName = w.leagueTeams[w.userTeamSlot].name;
    s.dayIndex = w.dayIndex;
    s.hasCalendar = !w.calendar.empty();
    // A day index outside the calendar reports an empty caption rather than reading past it.
    if (s.hasCalendar && w.dayIndex >= 0 && w.dayIndex < static_cast<int>(w.calendar.size()))
        s.roundCaption = w.calendar[w.dayIndex].caption;
    s.scenarioMode = w.scenarioMode;
    s.scenarioTitle = w.scenario.title;
    return s;
}

}  // namespace

std::vector<CrashReportField> crashReportFields(const CrashReportState& s) {
    std::vector<CrashReportField> fields;
    std::string label = s.activityCode;
    if (s.gameDataLabel.find("neofici") != std::string::npos) label += "X";
    fields.emplace_back("navesti", label);
    // Counted from 1 in the report, so index 0 shows as "1". Widening first keeps the addition
    // from overflowing at the largest int.
    fields.emplace_back("sezona", std::to_string(static_cast<long long>(s.seasonIndex) + 1));
    fields.emplace_back("verze", "1.0");
    fields.emplace_back("update", s.dataLabel);
    fields.emplace_back("load update", s.gameDataLabel);
    // Ten characters at most; the dots follow even when the digest is shorter or empty.
    fields.emplace_back("hash", utf8Left(s.dataDigest, 10) + "...");
    fields.emplace_back("liga", s.leagueCode);
    fields.emplace_back("tym", s.teamName);
    fields.emplace_back("seasonRound", std::to_string(s.dayIndex));
    if (s.hasCalendar) fields.emplace_back("round", s.roundCaption);
    fields.emplace_back("gdi", "0");
    if (s.scenarioMode) fields.emplace_back("scenar", s.scenarioTitle);
    return fields;
}

void setCrashReportStateSource(std::function<CrashReportState()> source) {
    stateSource() = std::move(source);
}

CrashReportState currentCrashReportState() {
    // An empty std::function tests as false, which is how installing nullptr brings the world back
    // as the source.
    CrashReportState state = stateSource() ? stateSource()() : fromWorld();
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
