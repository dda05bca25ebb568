#pragma once
// The game's state as name and text pairs for the header of a crash report.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvr {

// What a report quotes of the game; gathered by a source the world state installs.
struct CrashReportState {
    std::string activityCode;
    std::string gameDataLabel;  // label of the data the running game uses
    std::string dataLabel;      // label of the installed data
    std::string dataDigest;
    int seasonIndex = 0;
    std::string leagueCode;  // code of the user's current league
    std::string teamName;    // name of the user's team
    int dayIndex = 0;
    bool hasCalendar = false;  // the season's calendar has at least one day
    std::string roundCaption;  // caption of calendar day dayIndex
    bool scenarioMode = false;
    std::string scenarioTitle;
};

using CrashReportField = std::pair<std::string, std::string>;

// The fields in their fixed order; "round" only with a calendar, "scenar" only in a scenario.
std::vector<CrashReportField> crashReportFields(const CrashReportState& state);

// The source of the state for reports. The default reads the world state; tests install their
// own. nullptr restores the default. The activity code is always the current one.
void setCrashReportStateSource(std::function<CrashReportState()> source);
CrashReportState currentCrashReportState();

// A whole report as text: a first line, the error message and the fields, one "name: text" a line.
std::string formatCrashReport(const std::string& headline, const std::string& message,
                              const std::vector<CrashReportField>& fields);

}  // namespace kvr
