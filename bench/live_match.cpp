// The live match screen at the fastest pace, over the sample world beside the program: how many
// frames of the pitch animation are composed and shown per second, and the wall time and frames of
// whole live matches with and without the animation. On Qt's offscreen platform unless a display
// is asked for.
//
//   bench_live_match [matches]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"
#include "match/match_engine.h"
#include "match/screens/match_screen.h"
#include "match/screens/pitch_view.h"
#include "ui/controls/fonts.h"
#include "ui/controls/hover_images.h"
#include "ui/controls/menu_button.h"
#include "ui/pictures/picture_cache.h"
#include "world/io/world_loader.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

// Times pitch-only animation and whole live matches on one shared panel and returns both in the
// same record, where the minutes stay 0 if no match is played. The world and its pictures have to
// be loaded first, because both measuring functions take their clubs from league 1 of the global
// world. A live match is driven through the form's own button from a polling loop, while the pitch
// run drains its timeline itself. An exception from either ends the run in main with exit code 1.
struct Run {
    double seconds = 0;
    int64_t frames = 0;
    int minutes = 0;
};

// A match between two clubs of the first league, prepared as the day's match routine prepares one.
void prepare(kvr::MatchEngine& engine, int home, int away) {
    kvr::World& w = kvr::world();
    const kvr::Tliga& league = w.leagues.at(1);
    // Sides are numbered 1 and 2 here, so index 0 of the per-side arrays is left alone. The club
    // indexes go through at(), which throws when one is out of range.
    for (int side = 1; side <= 2; ++side) {
        const kvr::TLeagueClub& club = league.clubs.at(size_t(side == 1 ? home : away));
        kvr::findTeam(club.key.str(), engine.matchTeams[size_t(side)]);
        engine.currentMatch.teams[size_t(side)].teamId = club.teamId;
        engine.currentMatch.teams[size_t(side)].name = club.name.str();
    }
    kvr::loadMatchSettings(engine, w);
    // Assigned after the settings are loaded, so these values are the ones that stand.
    engine.settings.inClubTable = {false, true, true};
}

// One whole live match of two other clubs on the match screen: kick-off, "Pokračovat" at every
// break, until "POKRAČOVAT" is offered.
Run playLive(QWidget* panel, uint32_t seed, bool animation, int home, int away) {
    kvr::Random random(seed);
    kvr::MatchEngine engine(random);
    prepare(engine, home, away);
    // A cup tie that needs a winner, so the match can go on past 90 minutes.
    engine.tieCode = "r";
    engine.reseedLiveMatch = false;
    // The only difference between the two modes; seed, clubs and pace do not depend on it.
    engine.matchCommentary = animation;
    QElapsedTimer time;
    // Started before the form is built, so building and showing it count towards the match time.
    time.start();
    auto* form = new kvr::Tdetailyf(panel);
    form->live = true;
    // The form keeps a pointer to a local engine, which is why it is deleted before this function
    // returns.
    form->engine = &engine;
    form->match = engine.currentMatch;
    form->setPace(kvr::AnimationTimeline::Pace::fastest);
    form->show();
    form->vykopBtnClick();
    // Qt reports a widget as visible only while its ancestors are, so the panel must already be
    // shown or this loop would run into the time limit.
    while (!form->pokrBtn->isVisible()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // One button serves kick-off and every break, so it is pressed only when the queued
        // animation has run out and its caption offers to continue.
        if (form->timeline().drained() && form->shownKickOffCaption() == "Pokračovat") form->vykopBtnClick();
        if (time.elapsed() > 600000) throw kvr::Error("a live match did not end in ten minutes");
    }
    // Everything is read before the form goes, as the frame count lives in its timeline.
    Run r{time.elapsed() / 1000.0, form->timeline().framesShown(), engine.minute};
    delete form;
    return r;
}

// Frames of the pitch alone: a sequence of passes, runs, shots and captions composed and shown
// one per turn of the event loop.
Run pitchFrames(QWidget* panel, int rounds) {
    kvr::World& w = kvr::world();
    const kvr::Tliga& league = w.leagues.at(1);
    kvr::Ttym home, away;
    kvr::findTeam(league.clubs.at(1).key.str(), home);
    kvr::findTeam(league.clubs.at(2).key.str(), away);
    kvr::Random engineRandom(1);
    kvr::MatchEngine engine(engineRandom);
    engine.matchTeams[1] = home;
    engine.matchTeams[2] = away;
    // Fills the formation grid used below, so both teams must be in the engine by now.
    engine.layoutFormation();
    QElapsedTimer clock;
    clock.start();
    // The timeline reads this clock by reference, so the clock is declared first and outlives it.
    // A second timer, started after the set-up, takes the measurement.
    kvr::AnimationTimeline timeline([&] { return clock.elapsed(); });
    timeline.setPace(kvr::AnimationTimeline::Pace::fastest);
    auto* pitchImage = new kvr::TImage(panel);
    auto* eventImage = new kvr::TImage(panel);
    pitchImage->show();
    kvr::Random cosmetic(3);
    kvr::THriste pitch(home, away, pitchImage, eventImage, timeline, cosmetic, false);
    const kvr::SideGrids grid = engine.formationGrid;
    QElapsedTimer time;
    time.start();
    for (int i = 0; i < rounds; ++i) {
        // Rounds alternate the attacking side: round 0 gives 1, round 1 gives 2, round 2 gives 1
        // again.
        const int side = 1 + i % 2;
        pitch.preparePitch(side);
        pitch.showAttackStart(grid, 4, 3, true, side);
        pitch.animatePass(grid, side, 1, 3, 3, 4);
        pitch.animateRun(grid, side, 0, true, 1, 5, 3, 4);
        pitch.animateLoftedBall(grid, side, true, 1, 3, 3, 7);
        pitch.animateShot(grid, side, true, -1, 4, 1, 3);
        pitch.showEventCaption("gol", "Novák", false, "FKM");
        // Last call of the round; the loop below then advances the timeline until it returns a
        // negative value, so no round starts before the previous one has played out.
        pitch.animatePenalty(side, 9, true, 1, 2, 2);
        while (timeline.advance() >= 0) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    Run r{time.elapsed() / 1000.0, timeline.framesShown(), 0};
    delete pitchImage;
    delete eventImage;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede the QApplication, which picks its platform plugin while it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvr::installFonts();
    // Text that is not a number becomes 0 in atoi and is raised to 1, so the means never divide by
    // zero.
    const int matches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path program = fs::path(KVR_KELVORA).parent_path();
    try {
        if (const std::string error = kvr::loadProgramPictures(program); !error.empty())
            throw kvr::Error(error);
        kvr::loadWorldDatabase(program, [](int) {});
        // League 1 must exist, and match m uses clubs 2m+1 and 2m+2. Three matches use clubs 1 to
        // 6, and the check asks for 8.
        if (kvr::world().leagues.size() < 2 || kvr::world().leagues[1].clubCount < 2 * matches + 2)
            throw kvr::Error("the first league has too few clubs");
        QWidget panel;
        panel.resize(1280, 720);
        panel.show();

        const Run pitch = pitchFrames(&panel, 20);
        std::printf("pitch animation: %lld frames composed and shown in %.3f s = %.0f frames per second\n",
                    static_cast<long long>(pitch.frames), pitch.seconds, pitch.frames / pitch.seconds);
        for (bool animation : {true, false}) {
            double worst = 0, total = 0;
            int64_t frames = 0;
            for (int m = 0; m < matches; ++m) {
                // Both passes repeat the same seeds and pairs, so their times can be compared: m =
                // 2 is seed 1002 with clubs 5 and 6 each time.
                const Run r = playLive(&panel, 1000 + uint32_t(m), animation, 2 * m + 1, 2 * m + 2);
                worst = std::max(worst, r.seconds);
                total += r.seconds;
                frames += r.frames;
                std::printf("  live match %d %s animation: %.3f s, %lld frames, %d minutes\n", m + 1,
                            animation ? "with" : "without", r.seconds, static_cast<long long>(r.frames),
                            r.minutes);
            }
            // The rate is all frames over all seconds, so longer matches weigh more than in a mean
            // of per-match rates.
            std::printf(
                "whole live matches %s animation: mean %.3f s, slowest %.3f s, %lld frames (%.0f fps)\n",
                animation ? "with" : "without", total / matches, worst, static_cast<long long>(frames),
                total > 0 ? frames / total : 0.0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_live_match: %s\n", e.what());
        return 1;
    }
    return 0;
}
