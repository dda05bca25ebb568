#pragma once
// What the season's evaluation screen is handed: the job offers and the board's decision, worked
// out by the season's end, and the choice the screen hands back.
#include <cstdint>
#include <string>
#include <vector>

namespace kvr {

// One job offer (nabídka): a club, or a national team.
struct Tnabidka {
    int32_t club = 0;    // team id: a club below clubTeamCount, else a national team
    int32_t league = 0;  // the club's league; for a national team the first league of its country
    int32_t place = 0;   // the club's final place; 0 for a national team
    std::string note;    // empty, "Postup", "Sestup" or the name of a club competition
};
using TnabidkaArray = std::vector<Tnabidka>;

// One competition of the season just ended against the board's target.
struct EvaluationRow {
    std::string competition;
    std::string target;
    int32_t rating = 3;  // 1 best .. 5 worst
    std::string result;
};

// One offer as the offers grid shows it.
struct EvaluationOfferRow {
    std::string logo;     // crest or flag markup of the list grid
    std::string name;     // the team's name
    std::string league;   // the club's league, or "Reprezentace"
    std::string place;    // "%d. místo"; empty for a national team
    std::string note;     // empty for a national team
    std::string teamKey;  // the team the row opens
};

struct SeasonEvaluation {
    int32_t rating = 0;              // of the season just ended, 1 best .. 5 worst
    bool dismissed = false;          // the board has ended the user's job: he must take an offer
    bool playedContinental = false;  // the user had a target in a continental club competition
    TnabidkaArray offers;            // in the order they came
    // The team the scenario's own transfer takes the user to after this season; empty when none.
    // Then no offer is made and nobody is dismissed: the scenario decides where he goes.
    std::string scenarioTransferTeam;

    // What the screen shows, worked out with the rest.
    bool national = false;      // the user coached a national team
    std::string teamName;       // the club's name, or the country's
    std::string logoFolder;     // "znaky22" (a crest), or "vlajky14" (a flag)
    std::string logoSubfolder;  // the club's country code; empty for a flag
    std::string logoName;       // the club's key, or the country code
    std::string seasonText;     // "2026/2027"
    std::string ratingText;     // "Vynikající" .. "Katastrofální"
    std::string ratingIcon;     // "ico_forma_1" .. "ico_forma_5"; empty when not rated
    std::vector<EvaluationRow> rows;
    std::string dismissalTitle;  // the box shown when dismissed
    std::string dismissalText;
    std::vector<EvaluationOfferRow> offerRows;  // one for each offer, in order
    std::string transferText;                   // the line announcing the scenario's transfer
};

// The screen's answer: the index of the offer the user accepted, or this to stay.
inline constexpr int kStayWithTeam = -1;

}  // namespace kvr
