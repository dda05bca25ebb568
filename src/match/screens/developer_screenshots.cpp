#include "match/screens/developer_screenshots.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "core/error.h"
#include "core/random.h"
#include "match/match_engine.h"
#include "match/screens/match_screen.h"
#include "match/screens/pitch_view.h"
#include "match/screens/round_results_screen.h"
#include "ui/frame/forms.h"
#include "ui/frame/master_form.h"
#include "ui/pictures/picture_cache.h"
#include "ui/pictures/picture_loaders.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {

namespace {

// Lets the event loop run until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer time;
    time.start();
    while (!done()) {
        if (time.elapsed() > timeoutMs) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(const QImage& shot, const std::filesystem::path& file) {
    return !shot.isNull() && shot.save(QString::fromStdString(file.string()), "JPG", 90);
}

// A prepared match between two clubs of the league: teams, the record's team blocks, the venue.
void prepareMatch(MatchEngine& engine, const Tliga& league, int home, int away) {
    World& w = world();
    for (int side = 1; side <= 2; ++side) {
        const TLeagueClub& club = league.clubs[size_t(side == 1 ? home : away)];
        findTeam(club.key.str(), engine.matchTeams[size_t(side)]);
        const Ttym& t = engine.matchTeams[size_t(side)];
        TMatchTeam& block = engine.currentMatch.teams[size_t(side)];
        block.teamId = club.teamId;
        block.name = t.name.str();
        block.country = t.country.str();
        engine.settings.inClubTable[size_t(side)] = true;
    }
    const Ttym& host = engine.matchTeams[1];
    engine.currentMatch.capacity = std::max(host.capacity, 1000);
    engine.currentMatch.attendance = engine.currentMatch.capacity * 4 / 5;
    engine.currentMatch.venueName = host.stadiumName.str();
    loadMatchSettings(engine, w);
    engine.settings.inClubTable = {false, true, true};
}

}  // namespace

std::string takeMatchScreenshots(const std::filesystem::path& folder) {
    World& w = world();
    TMasterForm* frame = forms().MasterForm;
    if (!frame) return "no frame window";
    // The first league of sixteen clubs or more (the last league holds the clubs of no league).
    int league = 0;
    for (size_t l = 1; l + 1 < w.leagues.size() && league == 0; ++l)
        if (w.leagues[l].clubCount >= 16) league = int(l);
    if (league == 0) return "no league of sixteen clubs in the world";
    const Tliga& l = w.leagues[size_t(league)];
    w.currentLeague = l;
    w.userTeamSlot = 1;
    findTeam(l.clubs[1].key.str(), w.leagueTeams[1]);
    TCalendarDay day;
    day.code = "l";
    day.caption = l.name.str() + " - 12. kolo";
    w.calendar = {day};
    w.dayIndex = 0;
    w.matchCommentary = true;
    // The clubs' crests, as a new game would have them.
    for (int i = 1; i <= l.clubCount; ++i) {
        const TLeagueClub& club = l.clubs[size_t(i)];
        for (int size : {22, 50}) {
            Picture crest;
            if (loadCrest(crest, size == 22 ? "znaky22" : "znaky50", club.country.str(), club.key.str(),
                          QSize(size, size)))
                registerTeamCrest(club.teamId, size, crest.pixmap());
        }
    }

    // A played round: every club of the league, each match played silently.
    TCup cup;
    cup.info.id = "l";
    cup.info.name = l.name.str();
    cup.info.stages.resize(1);
    cup.data.stages.resize(1);
    cup.data.stages[0].rounds.resize(1);
    Random random(20240611);
    for (int i = 1; i + 1 <= l.clubCount; i += 2) {
        MatchEngine engine(random);
        prepareMatch(engine, l, i, i + 1);
        engine.playMatchSilently();
        cup.data.stages[0].rounds[0].push_back(engine.currentMatch);
    }
    w.userNotPlayingToday = false;
    auto* results = new TzapasyF(frame->contentPanel());
    results->dayIndex = 0;
    results->competition = &cup;
    results->show();
    settle(300);
    const bool resultsSaved = save(frame->MakeScreenshot(), folder / "round_results.jpg");
    results->continueBtnClick();
    waitFor([&] { return results->closed(); }, 5000);
    delete results;
    if (!resultsSaved) return "the round results could not be written";

    // The live match of two other clubs, watched at the fastest pace until a goal is on the pitch.
    w.userTeamSlot = 0;
    Random matchRandom(77);
    MatchEngine engine(matchRandom);
    prepareMatch(engine, l, 3, 4);
    engine.reseedLiveMatch = false;
    engine.matchCommentary = true;
    auto* live = new Tdetailyf(frame->contentPanel());
    live->live = true;
    live->engine = &engine;
    live->competition = &cup;
    live->match = engine.currentMatch;
    live->setPace(AnimationTimeline::Pace::fastest);
    live->cosmeticRandom().setSeed(5);
    live->show();
    // The second goal of the match, so that the score is no longer 0:0 (the first one when there is
    // only one).
    QImage firstGoal, shot;
    if (THriste* pitch = live->pitchView()) {
        pitch->onLargeCaption = [&](const std::string& kind) {
            if (kind != "gol" || !shot.isNull()) return;
            (firstGoal.isNull() ? firstGoal : shot) = frame->MakeScreenshot();
        };
    }
    live->popis->setChecked(true);
    live->vykopBtnClick();
    waitFor([&] { return !shot.isNull() || engine.matchOver; }, 120000);
    const bool liveSaved = save(shot.isNull() ? firstGoal : shot, folder / "live_match.jpg");
    live->timeline().clear();
    delete live;
    w.matchRunning = false;
    return liveSaved ? "" : "no goal was shown on the pitch";
}

}  // namespace kvr
