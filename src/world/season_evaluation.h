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

struct SeasonEvaluation {
    int32_t rating = 0;              // of the season just ended, 1 best .. 5 worst
    bool dismissed = false;          // the board has ended the user's job: he must take an offer
    bool playedContinental = false;  // the user had a target in a continental club competition
    TnabidkaArray offers;            // in the order they came
};

// The screen's answer: the index of the offer the user accepted, or this to stay.
inline constexpr int kStayWithTeam = -1;

}  // namespace kvr
