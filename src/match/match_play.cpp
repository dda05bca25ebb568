// Playing a match: silently in one call, or live one minute per tick of the screen's timer with
// the kick-off, pause and tactics buttons served through request flags.
#include "match/match_engine.h"

namespace kvr {

// Runs a match in one of two ways, both ending in updateTeamsAfterMatch and a copy of the side
// statistics. The silent way loops playMinute until matchOver. The live way is prepared by
// startLiveMatch, set going by kickOffButton and advanced one minute per liveTimerTick. Buttons
// pressed while a minute is being played only set pauseRequest or tacticsRequest, which the next
// tick serves before it plays anything. kickOffCaption doubles as the state of the live clock and
// decides what the button does next.
std::string_view kickOffCaptionText(KickOffCaption caption) {
    switch (caption) {
        case KickOffCaption::kickOff:
            return "Výkop";
        case KickOffCaption::pause:
            return "Pozastavit";
        case KickOffCaption::resume:
            return "Pokračovat";
    }
    return {};
}

void MatchEngine::setKickOffCaption(KickOffCaption caption) {
    kickOffCaption = caption;
    if (view) view->setKickOffCaption(kickOffCaptionText(caption));
}

// Must follow setupMatch, so that it keeps the squads as they stand before the first minute. Slots
// count from 1; entry 0 stays unused.
void MatchEngine::kickOffSnapshot() {
    for (int side = 1; side <= 2; ++side)
        for (int s = 1; s <= 16; ++s) {
            const Thrac& p = player(side, s);
            KickOffPlayer& k = kickOffTeams[side][s];
            // Same-sized texts copy without going through a fresh string.
            k.name = p.name;
            k.age = p.age;
            k.position = p.position;
        }
}

void MatchEngine::playMatchSilently() {
    // Kept so that the caller's mode returns at the end, whichever it was.
    const bool wasSilent = silentMatch;
    silentMatch = true;
    matchRunning = true;
    liveView = false;
    setupMatch();
    kickOffSnapshot();
    for (int side = 1; side <= 2; ++side)
        for (int s = 1; s <= 30; ++s) {
            Thrac& p = player(side, s);
            p.matchMinutes.clear();
            if (s <= 11) p.playedToday = 1;
        }
    // Every call advances the clock or plays the shoot-out, which ends the match, so the loop
    // is bounded by 122 calls.
    markScheduledMinutes();
    // Layouts and squad summaries left from an earlier match would otherwise be taken as current,
    // since the silent loop renews them only when marked.
    for (int side = 1; side <= 2; ++side) markPitchChanged(side);
    takersDue_.fill(false);
    {
        // Clears the flag on leaving the block, even by an exception; its shortcuts hold only
        // while nothing outside the engine touches the teams.
        struct SilentLoop {
            bool& on;
            explicit SilentLoop(bool& flag) : on(flag) { on = true; }
            ~SilentLoop() { on = false; }
        } loop(silentLoop_);
        while (!matchOver) playMinute();
    }
    // Picks still put off have to be made before updateTeamsAfterMatch returns the players to
    // their teams.
    settleTakers(1);
    settleTakers(2);
    if (updateTeamsAfterMatch) updateTeamsAfterMatch(*this);
    lastMatchStats[1] = currentMatch.sides[1];
    lastMatchStats[2] = currentMatch.sides[2];
    matchRunning = false;
    silentMatch = wasSilent;
}

void MatchEngine::startLiveMatch() {
    silentMatch = false;
    liveView = false;
    assistantMode = false;
    for (int side = 1; side <= 2; ++side)
        for (int s = 1; s <= 30; ++s) player(side, s).matchMinutes.clear();
    tacticsRequest = false;
    pauseRequest = false;
    tacticsOpen = false;
    tickRunning = false;
    if (view) view->setCommentaryChecked(matchCommentary);
    // Comes before setupMatch, so the set-up already draws from the new seed.
    if (reseedLiveMatch) rng.randomize();
    setupMatch();
    if (view) view->showMinute(0);
    // Milliseconds per minute played: at 200 the ticks of 90 minutes take at least 18 seconds, at
    // 50 at least 4.5.
    tickInterval = quickMatches ? 50 : !isUserMatch() ? 100 : 200;
    if (view) view->setTickInterval(tickInterval);
    kickOffSnapshot();
    setKickOffCaption(KickOffCaption::kickOff);
}

void MatchEngine::handleCommentaryPanel() {
    // The tick box counts only while its panel is shown; as the panel is then hidden, a second
    // call changes nothing.
    if (!view || !view->commentaryPanelShown()) return;
    matchCommentary = view->commentaryChecked();
    view->showCommentaryPanel(false);
    liveView = matchCommentary && !assistantMode;
    if (liveView) view->updateTeams(matchTeams[1], matchTeams[2]);
}

void MatchEngine::kickOffButton() {
    // A press is ignored while a request waits. liveTimerTick therefore clears both flags before
    // it calls here.
    if (pauseRequest || tacticsRequest) return;
    switch (kickOffCaption) {
        case KickOffCaption::kickOff:
            matchRunning = true;
            setKickOffCaption(KickOffCaption::pause);
            handleCommentaryPanel();
            // Only a start from minute 0 fixes the commentary choice and marks the eleven starters
            // as having played; a later press under the same caption leaves both alone.
            if (minute == 0) {
                commentaryAtKickOff = matchCommentary;
                for (int side = 1; side <= 2; ++side)
                    for (int s = 1; s <= 11; ++s) player(side, s).playedToday = 1;
            }
            if (view) view->startClock();
            break;
        case KickOffCaption::resume:
            matchRunning = true;
            handleCommentaryPanel();
            setKickOffCaption(KickOffCaption::pause);
            if (view) {
                view->startClock();
                view->showCommentaryPanel(false);
            }
            break;
        case KickOffCaption::pause:
            // Idle means between two minutes, so the clock can stop at once.
            if (timerState() == 0) {
                matchRunning = false;
                if (view) view->stopClock();
                setKickOffCaption(KickOffCaption::resume);
                if (view) view->showCommentaryPanel(true);
            } else {
                // A minute is being played: the next tick pauses.
                if (view) {
                    view->showKickOffPressed(true);
                    view->processMessages();
                }
                pauseRequest = true;
                tacticsRequest = false;
            }
            break;
    }
    if (view) view->processMessages();
}

bool MatchEngine::liveTimerTick() {
    if (matchOver) return false;
    tickRunning = true;
    pausedInTick = false;
    // The clock stands still while the tick works, so handling messages inside it cannot start
    // another; it is started again only if the match goes on without a break.
    if (view) view->stopClock();
    if (pauseRequest || (view && view->messageBoxOpen())) {
        pauseRequest = tacticsRequest = false;
        // With tickRunning still set, timerState would give 1 and the button would only ask for a
        // pause again instead of making one.
        tickRunning = false;
        if (view) view->showKickOffPressed(false);
        kickOffButton();
        return false;
    }
    if (tacticsRequest) {
        pauseRequest = tacticsRequest = false;
        tickRunning = false;
        openMatchTactics();
        return false;
    }
    // The clock stays stopped here; openMatchTactics starts it again when the screen closes.
    if (tacticsOpen) {
        tickRunning = false;
        return false;
    }
    playMinute();
    if (matchOver) {
        tickRunning = false;
        pausedInTick = false;
        if (view) view->matchFinished();
        finishLiveMatch();
        return false;
    }
    // Read before pausedInTick is cleared: after a break the clock waits for the user's press.
    const bool restart = !pausedInTick;
    tickRunning = false;
    pausedInTick = false;
    if (restart && view) view->startClock();
    return true;
}

void MatchEngine::openMatchTactics() {
    if (timerState() == 2 || pauseRequest || tacticsRequest || tacticsOpen) return;
    // Set already here, so that a second call arriving through processMessages returns at the test
    // above.
    tacticsOpen = true;
    if (timerState() != 0) {
        // A minute is being played: the next tick opens the screen.
        if (view) {
            view->showLineupPressed(true);
            view->processMessages();
        }
        tacticsRequest = true;
        pauseRequest = false;
        tacticsOpen = false;
        return;
    }
    if (view) {
        view->stopClock();
        view->showLineupPressed(false);
    }
    // The screen works on copies. Changes reach the match only through the block for the user's
    // side below; in a match without the user's team they are dropped.
    TacticsSession session;
    session.teams = matchTeams;
    session.substitutionCount = substitutionCount;
    for (int side = 0; side <= 2; ++side)
        for (int r = 0; r <= 5; ++r) {
            const SubstitutionRow& row = substitutionRows[side][r];
            session.substitutionRows[side][r] = {row.spare, row.onName, row.offName};
        }
    session.minute = minute;
    session.maxSubstitutions = maxSubstitutions;
    if (view) view->runTactics(session);

    if (isUserMatch()) {
        userSide = isUserSide(1) ? 1 : 2;
        Ttym& work = session.teams[userSide];
        // Rows are taken over only once play has begun and the user has made new substitutions.
        // With the count going from 1 to 3, before is 1 and rows 2 and 3 get their captions.
        if (minute > 0 && session.substitutionCount[userSide] > substitutionCount[userSide]) {
            if (view) view->showCommentaryPanel(false);
            const int before = substitutionCount[userSide];
            for (int side = 0; side <= 2; ++side) {
                substitutionCount[side] = session.substitutionCount[side];
                for (int r = 0; r <= 5; ++r) {
                    const auto& row = session.substitutionRows[side][r];
                    substitutionRows[side][r] = SubstitutionRow{row[0], row[1], row[2]};
                }
            }
            if (MatchView* v = pitch()) {
                const std::string& shortName = work.shortName.str();
                for (int r = before + 1; r <= substitutionCount[userSide] && r <= 5; ++r) {
                    const SubstitutionRow& row = substitutionRows[userSide][r];
                    v->showEventCaption("off", playerSurnameView(row.offName.str()), true, shortName);
                    v->showEventCaption("on", playerSurnameView(row.onName.str()), true, shortName);
                }
            }
        }
        // Taken over even without a substitution, since positions may have changed; the formation
        // and the takers are then worked out from the new team. The captions above must come
        // first, as shortName refers into work.
        matchTeams[userSide] = std::move(work);
        layoutFormation();
        setPieceTakers();
        if (minute == 0 && view) view->showLineup(userSide, matchTeams[userSide]);
    }
    if (MatchView* v = pitch()) v->updateTeams(matchTeams[1], matchTeams[2]);
    if (view) {
        // This caption means the clock was running when the screen opened; under the other two it
        // stays stopped and the commentary choice is offered.
        if (kickOffCaption == KickOffCaption::pause)
            view->startClock();
        else
            view->showCommentaryPanel(true);
    }
    tacticsOpen = false;
}

void MatchEngine::finishLiveMatch() {
    matchRunning = false;
    if (updateTeamsAfterMatch) updateTeamsAfterMatch(*this);
    lastMatchStats[1] = currentMatch.sides[1];
    lastMatchStats[2] = currentMatch.sides[2];
    // Commentary stays chosen for the next match only if it was on at kick-off and still is;
    // switching it on midway does not carry over.
    matchCommentary = commentaryAtKickOff && matchCommentary;
    liveView = false;
    if (view) view->showGrades(lastMatchStats);
}

void MatchEngine::entrustToAssistant() {
    // From now on handledByEngine is true for both sides, and handleCommentaryPanel keeps the
    // animation off until startLiveMatch resets the mode.
    assistantMode = true;
    liveView = false;
    tickInterval = 30;
    if (view) view->setTickInterval(tickInterval);
}

}  // namespace kvr
