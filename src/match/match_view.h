#pragma once
// What the engine tells the live match screen and the pitch animation. The engine owns the match;
// a view only shows it. With no view attached the engine draws nothing and waits for nothing.
// A view never touches the game's generator (it keeps its own for cosmetic choices), so a match
// gives the same result watched or silent.
#include <array>
#include <cstdint>
#include <string_view>

#include "world/records.h"

namespace kvr {

// A side's pitch grid: 9 columns (0..8) by 7 rows (0..6) of squad slots, 0 = empty.
using Grid = std::array<std::array<int8_t, 7>, 9>;
// Both sides' grids, index 1 home and 2 away (0 unused).
using SideGrids = std::array<Grid, 3>;

// Outcomes handed to the animations.
enum PenaltyOutcome : int { penaltyMissed = 0, penaltySaved = 1, penaltyScored = 2 };
constexpr int kNoCornerSide = 255;

// The kick-off button of the live match: "Výkop", "Pozastavit", "Pokračovat".
enum class KickOffCaption { kickOff, pause, resume };
std::string_view kickOffCaptionText(KickOffCaption caption);

// What the tactics screen works on during a live match: copies of both teams and of the whole
// substitution state. The engine takes back what it accepts.
struct TacticsSession {
    std::array<Ttym, 3> teams{};
    std::array<int8_t, 3> substitutionCount{};
    std::array<std::array<std::array<Text<60>, 3>, 6>, 3> substitutionRows{};  // spare, on, off
    int32_t minute = 0;
    int32_t maxSubstitutions = 5;
};

class MatchView {
  public:
    virtual ~MatchView() = default;

    // ---- The match screen (called whenever the match is on the screen) ----
    // The minute label: the minute followed by "." ("37.").
    virtual void showMinute(int minute) { (void)minute; }
    // The score pictures; texts are the decimal goals.
    virtual void showScore(int homeGoals, int awayGoals) { (void)homeGoals, (void)awayGoals; }
    // Appends a line to a side's event list: minute ("RP" above 120), the surname and the icon
    // ("mic", "zkarta", "ckarta", "zckarta", "zraneni").
    virtual void addEventLine(int side, int minute, std::string_view surname, std::string_view icon) {
        (void)side, (void)minute, (void)surname, (void)icon;
    }
    // true: the information block (statistics, line-ups, stadium), and the event picture is
    // hidden; false: the pitch picture in its place.
    virtual void showMatchInfo(bool visible) { (void)visible; }
    // Lets pending window messages run (the screen stays responsive during a minute).
    virtual void processMessages() {}
    // The engine stopped the clock at a break; the screen offers "Pokračovat" (and the
    // commentary panel while the match is not over).
    virtual void pauseForBreak(bool matchOver) { (void)matchOver; }
    // The live clock slows down (doubles its interval) or speeds up again (halves it).
    virtual void doubleTickInterval() {}
    virtual void halveTickInterval() {}
    // The engine asks for the tactics screen at the next tick (a red card or an injury of the
    // user's team); the screen shows its line-up button pressed.
    virtual void tacticsRequested() {}
    // The shoot-out begins (kick-off and line-up buttons hidden) or is over (continue shown).
    virtual void shootoutStarted() {}
    virtual void shootoutFinished() {}

    // ---- Live control (the screen's timer, buttons and panels) ----
    virtual void setTickInterval(int milliseconds) { (void)milliseconds; }
    virtual void startClock() {}
    virtual void stopClock() {}
    virtual void setKickOffCaption(std::string_view caption) { (void)caption; }
    virtual void showKickOffPressed(bool pressed) { (void)pressed; }
    virtual void showLineupPressed(bool pressed) { (void)pressed; }
    virtual bool commentaryPanelShown() const { return false; }
    virtual bool commentaryChecked() const { return false; }
    virtual void setCommentaryChecked(bool checked) { (void)checked; }
    virtual void showCommentaryPanel(bool visible) { (void)visible; }
    // The program's message box is open: the next tick pauses the match.
    virtual bool messageBoxOpen() const { return false; }
    // The screen is still playing what the last minute produced and the clock goes on after it:
    // the minute counts as running, so buttons pressed meanwhile take the request path.
    virtual bool animationPlaying() const { return false; }
    // Shows the tactics screen modally on the session's copies.
    virtual void runTactics(TacticsSession& session) { (void)session; }
    // Before kick-off: the user's player grid shows the changed line-up.
    virtual void showLineup(int side, const Ttym& team) { (void)side, (void)team; }
    // The final whistle during a tick: kick-off and line-up buttons hidden, continue shown,
    // statistics refreshed.
    virtual void matchFinished() {}
    // After the post-match update: the pitch view is released and the player grids show the
    // grades of the statistics blocks.
    virtual void showGrades(const std::array<TMatchSideStats, 3>& stats) { (void)stats; }

    // ---- The pitch animation (called only while the animation is on) ----
    // The teams changed (substitutions, line-up, a player sent off or injured).
    virtual void updateTeams(const Ttym& home, const Ttym& away) { (void)home, (void)away; }
    // Prepares the half that the side attacks; called at every attack while on the screen.
    virtual void preparePitch(int side) { (void)side; }
    // The start of an attack has been drawn since the flag was last cleared.
    virtual bool attackShown() const { return false; }
    virtual void clearAttackShown() {}
    virtual void showAttackStart(const SideGrids& grid, int column, int row, bool withBall, int side) {
        (void)grid, (void)column, (void)row, (void)withBall, (void)side;
    }
    virtual void animatePass(const SideGrids& grid, int side, int receiverRow, int receiverColumn,
                             int passerRow, int passerColumn) {
        (void)grid, (void)side, (void)receiverRow, (void)receiverColumn, (void)passerRow, (void)passerColumn;
    }
    virtual void animateLoftedBall(const SideGrids& grid, int side, bool setUp, int targetRow,
                                   int targetColumn, int carrierRow, int carrierColumn) {
        (void)grid, (void)side, (void)setUp, (void)targetRow, (void)targetColumn, (void)carrierRow,
            (void)carrierColumn;
    }
    // outcome -1 goal or miss (by miss kind), 0 save, -2 parried for a corner. Returns the corner
    // side of a parried shot (0 top, 1 bottom), else kNoCornerSide. The corner side is only
    // handed back to animateCorner; it never changes the match.
    virtual int animateShot(const SideGrids& grid, int side, bool setUp, int outcome, int missKind,
                            int shooterRow, int shooterColumn) {
        (void)grid, (void)side, (void)setUp, (void)outcome, (void)missKind, (void)shooterRow,
            (void)shooterColumn;
        return kNoCornerSide;
    }
    virtual void animateTackle(const SideGrids& grid, int sideInPossession, bool defenderWins, int carrierRow,
                               int carrierColumn, int defenderSlot) {
        (void)grid, (void)sideInPossession, (void)defenderWins, (void)carrierRow, (void)carrierColumn,
            (void)defenderSlot;
    }
    virtual void animateRun(const SideGrids& grid, int side, int labelledSlot, bool runnerHasBall,
                            int targetRow, int targetColumn, int startRow, int startColumn) {
        (void)grid, (void)side, (void)labelledSlot, (void)runnerHasBall, (void)targetRow, (void)targetColumn,
            (void)startRow, (void)startColumn;
    }
    virtual void animateCorner(int side, int cornerSide, const std::array<int, 5>& defenders,
                               const std::array<int, 5>& attackers, int index, int outcome, int takerSlot) {
        (void)side, (void)cornerSide, (void)defenders, (void)attackers, (void)index, (void)outcome,
            (void)takerSlot;
    }
    virtual void animatePenalty(int side, int kickerSlot, bool shootout, int awayShootoutGoals,
                                int homeShootoutGoals, int outcome) {
        (void)side, (void)kickerSlot, (void)shootout, (void)awayShootoutGoals, (void)homeShootoutGoals,
            (void)outcome;
    }
    // kind: "gol", "penalty", "faul", "yellow", "yellowred", "red", "injury", "on", "off".
    // small: the small panel (incidents away from the ball, substitutions), else the large caption.
    virtual void showEventCaption(std::string_view kind, std::string_view name, bool small,
                                  std::string_view teamShortName) {
        (void)kind, (void)name, (void)small, (void)teamShortName;
    }
    // Waits (and from 500 ms on lets messages run) between the steps of an attack.
    virtual void pumpDelay(int milliseconds) { (void)milliseconds; }
};

}  // namespace kvr
