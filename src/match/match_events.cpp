// The match record's event lists and the bookkeeping of cards, injuries and goals.
#include "match/match_engine.h"

namespace kvr {

// Turns a card, an injury or a goal into its traces: a caption on the pitch, an entry in the
// record's event list, a line on the screen and raised counters. Cards and injuries write their
// event at once. A goal takes two steps: bookGoalOf raises the score and stores scorer and minute,
// and recordGoalEvent builds the event from that stored row, so it must run after the booking and
// before the side's next goal.
void MatchEngine::addMatchEvent(int side, std::string_view playerName, int eventMinute, int kind) {
    TMatchEvent e;
    e.minute = static_cast<int8_t>(eventMinute);
    e.kind = static_cast<int8_t>(kind);
    e.surname = playerSurnameView(playerName);
    currentMatch.teams[side].events.push_back(std::move(e));
}

void MatchEngine::caption(std::string_view kind, const Thrac& p, bool small, int side) const {
    if (MatchView* v = pitch())
        v->showEventCaption(kind, playerSurnameView(p.name.str()), small, matchTeams[side].shortName.str());
}

// The line goes through screen(), the caption through pitch(): a live match without the animation
// still lists its events but shows no captions.
void MatchEngine::addEventWithLine(int side, const Thrac& p, int kind) {
    addMatchEvent(side, p.name.str(), minute, kind);
    if (MatchView* v = screen())
        v->addEventLine(side, minute, playerSurnameView(p.name.str()), eventIconName(kind));
}

// The total rises for every match type; "n" adds only the cup counter to it, "c" only the
// continental one.
void MatchEngine::raiseYellowCounters(Thrac& p) const {
    if (matchType == "l" || matchType == "m") {
        ++p.leagueYellowTally;
        ++p.leagueYellows;
    }
    ++p.yellows;
    if (matchType == "n") ++p.cupYellows;
    if (matchType == "c") ++p.continentalYellows;
}

void MatchEngine::raiseRedCounters(Thrac& p) const {
    if (matchType == "l" || matchType == "m") {
        ++p.leagueRedTally;
        ++p.leagueReds;
    }
    ++p.reds;
    if (matchType == "n") ++p.cupReds;
    if (matchType == "c") ++p.continentalReds;
}

void MatchEngine::recordYellowCard(int side, int slot) {
    Thrac& p = player(side, slot);
    caption("yellow", p, true, side);
    addEventWithLine(side, p, eventYellowCard);
    raiseYellowCounters(p);
    p.bookedInMatch = true;
}

void MatchEngine::recordRedCard(int side, int slot) {
    Thrac& p = player(side, slot);
    caption("red", p, true, side);
    addEventWithLine(side, p, eventRedCard);
    raiseRedCounters(p);
    redCardGiven[side] = true;
    // Set before markPitchChanged, because isAvailable reads this flag and the squad has to be
    // worked out again without him.
    p.sentOffInMatch = true;
    markPitchChanged(side);
}

void MatchEngine::recordInjury(int side, int slot, int weeks) {
    Thrac& p = player(side, slot);
    caption("injury", p, true, side);
    p.injury = static_cast<int8_t>(weeks);
    markPitchChanged(side);
    injuryGiven[side] = true;
    addEventWithLine(side, p, eventInjury);
}

void MatchEngine::bookGoal(int side, int scorerSlot) {
    bookGoalOf(side, scorerSlot, true);
}

void MatchEngine::bookGoalOf(int side, int scorerSlot, bool raiseScorerGoals) {
    const int other = 3 - side;
    Thrac& scorer = player(side, scorerSlot);
    // Slot 1 of the other side: his goals field counts the goals let in.
    Thrac& keeper = player(other, 1);
    caption("gol", scorer, false, side);
    if (raiseScorerGoals) ++scorer.goals;
    ++keeper.goals;
    TMatchTeam& team = currentMatch.teams[side];
    team.goals = static_cast<int8_t>(team.goals + 1);
    if (matchType == "l" || matchType == "m") {
        ++scorer.leagueGoals;
        ++keeper.leagueGoals;
    }
    if (Tsezona* season = userSeasonOf(side)) {
        // A goal in minute 105 enters neither half's counter, yet still counts as home or away
        // unless the ground is neutral.
        if (minute <= 45)
            ++season->firstHalfGoals;
        else if (minute <= 90)
            ++season->secondHalfGoals;
        if (venueCode != "n") {
            if (side == 1)
                ++season->homeGoals;
            else
                ++season->awayGoals;
        }
    }
    // The scorer list holds ten entries; a goal beyond them keeps no scorer line.
    const int g = team.goals;
    if (g >= 1 && g <= kMaxScorers) {
        team.scorers[g] = scorer.name.str();
        team.scorerMinutes[g] = static_cast<int8_t>(minute);
    }
    goalScored = true;
}

void MatchEngine::recordGoalEvent(int side) {
    const TMatchTeam& team = currentMatch.teams[side];
    const int g = team.goals;
    if (g < 1 || g > kMaxScorers) return;
    // Refers to the scorer row, not to an event, so the push into the event list cannot move it.
    const std::string& name = team.scorers[g].str();
    const int at = team.scorerMinutes[g];
    addMatchEvent(side, name, at, eventGoal);
    if (MatchView* v = screen()) {
        v->showScore(currentMatch.teams[1].goals, currentMatch.teams[2].goals);
        v->addEventLine(side, at, playerSurnameView(name), eventIconName(eventGoal));
    }
}

bool MatchEngine::mayScore(int side) const {
    if (isUserSide(side)) return !settings.userCannotScore;
    if (isUserSide(3 - side)) return !settings.opponentCannotScore;
    return true;
}

void MatchEngine::openMatchTacticsInTick(int side) {
    (void)side;
    // A waiting or open pause or tactics screen wins and this request is dropped; otherwise
    // liveTimerTick serves the flag at its next tick.
    if (pausedInTick || pauseRequest || tacticsRequest || tacticsOpen) return;
    tacticsRequest = true;
    pauseRequest = false;
    if (view) view->tacticsRequested();
}

}  // namespace kvr
