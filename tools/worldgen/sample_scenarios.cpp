#include "sample_scenarios.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "competitions/definitions.h"
#include "core/error.h"
#include "core/strings.h"
#include "world/formatting.h"
#include "world/io/list_file.h"
#include "world/io/team_file.h"
#include "world/lookups.h"
#include "world_writer.h"
// Qt last: its "slots" keyword would clash with the world's records.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "artwork_paint.h"

namespace kvr::worldgen {

namespace fs = std::filesystem;
using namespace art;

namespace {

using Items = std::vector<std::string>;

void list(const fs::path& path, const Items& items) {
    ArrayList l;
    for (const std::string& i : items) l.add(i);
    fs::create_directories(path.parent_path());
    writeStringListFile(l, path);
}

void writeFolder(const fs::path& dir, const Items& info, const Items& changes, const Items& config,
                 const Items& goals) {
    list(dir / "info.kvr", info);
    list(dir / "zmeny.kvr", changes);
    list(dir / "config.kvr", config);
    list(dir / "cile.kvr", goals);
}

void saveBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A landscape of bands under a sun, tinted by the story's colour.
QImage motif(int w, int h, QColor tone, int hills) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, tone.lighter(160));
    sky.setColorAt(1, tone);
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 150));
    p.drawEllipse(QPointF(w * 0.75, h * 0.3), h * 0.14, h * 0.14);
    for (int i = 0; i < hills; ++i) {
        QPainterPath path;
        const double base = h * (0.55 + 0.12 * i);
        path.moveTo(0, h);
        path.lineTo(0, base);
        for (int x = 0; x <= w; x += 20)
            path.lineTo(x, base - std::abs(((x / 20 + i * 3) % 7) - 3) * h * 0.03);
        path.lineTo(w, h);
        p.setBrush(tone.darker(130 + 30 * i));
        p.drawPath(path);
    }
    // A pitch in the valley, above the band where the scenario list writes the title.
    const QRectF pitch(w * 0.1, h * 0.64, w * 0.8, h * 0.17);
    p.setBrush(QColor(40, 140, 60));
    p.drawRect(pitch);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(pitch.center().x(), pitch.top()), QPointF(pitch.center().x(), pitch.bottom()));
    p.drawEllipse(pitch.center(), pitch.height() * 0.3, pitch.height() * 0.3);
    p.end();
    return img;
}

QImage badge(int size, QColor fill, const QString& letter) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    drawCentredText(p, QRectF(0, 0, size, size), letter, boldFont(size * 0.5), QColor(255, 255, 255));
    p.end();
    return img;
}

const SampleCountry& countryOf(const SampleWorld& w, const std::string& code) {
    for (const SampleCountry& c : w.countries)
        if (c.code == code) return c;
    raise("sample scenarios: no country %s", code);
}

const SampleLeague& leagueOf(const SampleWorld& w, const std::string& code) {
    for (const SampleCountry& c : w.countries)
        for (const SampleLeague& l : c.leagues)
            if (l.code == code) return l;
    raise("sample scenarios: no league %s", code);
}

int clubStrength(const SampleClub& c) {
    int sum = 0;
    for (const SamplePlayer& p : c.players) sum += p.fs + p.ts;
    return sum;
}

const SampleClub& weakestClub(const SampleLeague& l) {
    return *std::min_element(l.clubs.begin(), l.clubs.end(), [](const SampleClub& a, const SampleClub& b) {
        return clubStrength(a) < clubStrength(b);
    });
}

void writeRescue(const SampleWorld& w, const fs::path& dir) {
    const SampleLeague& cze1 = leagueOf(w, "cze1");
    const SampleClub& club = weakestClub(cze1);
    const std::string key = club.key;
    // The new stadium: more seats than the club has, within what a pitch and facilities of the
    // goals' level 4 allow (12,000), or beyond a larger stadium with better levels.
    const int seats = std::max(12000, (club.capacity + 3000 + 999) / 1000 * 1000);
    writeFolder(
        dir,
        {"Záchrana", "Redakce Kelvory", "Klub ze dna tabulky nemá peníze, trávník je rozbitý a",
         "tribuny prázdné.", "Udržte ho v lize, postavte nový stadion a dovedte ho až do semifinále poháru."},
        {"liga", "cze1", "Liga posledních šancí", "pohar", "cze1", "Pohár odvahy", "penize", key, "1500000",
         "travnik", key, "1", "vybaveni", key, "1", "target", key, "30,5"},
        {"tym", key, "misto", "3", "misto", std::to_string(cze1.clubs.size()), "pokracovani", "ne",
         "prestupy", "ne", "zahranici", "ANO"},
        {"soutez-cze1", "12",
         "1",           "soutez-cze1",
         "-8",          "-2",
         "soutez-cze1", "vitez",
         "0",           "penize",
         "5000000",     "0",
         "travnik",     "4",
         "0",           "vybaveni",
         "4",           "0",
         "kapacita",    std::to_string(seats),
         "0",           "soutez-czepohar",
         "2finale",     "0"});
    saveBytes(dir / "motiv.jpg", encodeJpeg(motif(280, 160, QColor(150, 60, 40), 2)));
    saveBytes(dir / "icon.png", encodePng(badge(50, QColor(150, 60, 40), "Z")));
}

// The climb the story tells, step by step: the home title in the first season, then the scenario's
// own transfer to the big club abroad, whose star the user has in his squad in the second season
// while he ends it among the league's best, the groups of the stars' league in the third and, having
// won it, their super cup. The star's contract is drawn like every player's: it may end with the
// first season, and he may refuse a new one and be sold before the user takes over, so the story
// tells both ways to the goal (he is kept, or bought back once the squad is strong enough for him).
void writeClimb(const SampleWorld& w, const fs::path& dir) {
    // The renamed country's association under letters of its new name: "svaz" sets the abbreviation
    // the club chooser shows after "Fotbalový svaz: ", and its crest carries the same letters.
    const std::string association = "PFS";
    const std::string czeClub = leagueOf(w, "cze1").clubs.front().key;
    const SampleLeague& ger1 = leagueOf(w, "ger1");
    const SampleClub& gerClub = ger1.clubs.front();
    const std::string player = playerDisplayName(gerClub.players.front().name);
    writeFolder(dir,
                {"Cesta vzhůru", "", "Začínáte v malé zemi pod horami a každá sezóna je schod.",
                 "V první získejte domácí titul.",
                 "Po ní přestoupíte do velkého klubu za hranicemi, " + gerClub.name + ".",
                 "Jeho hvězdě " + player + " ale po té sezóně může skončit smlouva,",
                 "a pak může odejít dřív, než s klubem odehrajete první zápas.",
                 "Ve druhé sezóně ho mějte v kádru: udržte ho, nebo ho přiveďte zpět",
                 "(přijde jen do dost silného týmu), a skončete v lize do třetího místa.",
                 "Ve třetí dojděte do skupin Ligy hvězd, a když ji vyhrajete, vyhrajte i Superpohár hvězd."},
                {"zeme",        "svk",       "Podhorská republika",
                 "liga",        "svk1",      "Podhorská liga",
                 "pohar",       "svk1",      "Pohár Podhorské republiky",
                 "mesto",       "svk",       "Horní Brod",
                 "obyvatel",    "svk",       "5400000",
                 "narstadion",  "svk",       "Stadion pod Štíty",
                 "narkapacita", "svk",       "22000",
                 "svaz",        "svk",       association,
                 "kvalita",     "svk1",      "2",
                 "citatel",     "svk1",      "2",
                 "jmenovatel",  "svk1",      "3",
                 "prestup",     gerClub.key, "2"},
                // Other offers may come; the transfer after the first season is the scenario's.
                {"zeme", "SVK", "nabidka", czeClub, "nabidka", "CZE"},
                {"soutez-svk1", "vitez",      "1",       "tym",  gerClub.key,  "2",           "zeme",
                 "GER",         "2",          "hrac",    player, "-2",         "soutez-ger1", "3",
                 "2",           "soutez-chl", "skupiny", "-3",   "soutez-esu", "vitez",       "0"});
    saveBytes(dir / "motiv.jpg", encodeJpeg(motif(280, 160, QColor(40, 90, 150), 3)));
    // The association's crest, asked for by the country's code and the national team's key alike.
    SampleCountry renamed = countryOf(w, "SVK");
    renamed.association = association;
    for (const char* code : {"SVK", "svk"})
        saveBytes(dir / "asoc50" / (std::string(code) + ".png"), encodePng(associationCrest(50, renamed)));
}

// The season (1 = the first) of a tournament's final stages: a season registers the tournament whose
// year follows its own, and plays its qualification in the same season.
int tournamentSeason(const SampleWorld& w, const char* id) {
    int season = 1;
    while (cupDefinitionYear(id, w.baseYear + season - 1) != w.baseYear + season) ++season;
    return season;
}

// The user chooses any team; the goals are the results of the national team he coaches in the
// European and world tournaments, none of them met on the first day whatever he chooses.
void writeNationalTeam(const SampleWorld& w, const fs::path& dir) {
    const int euroSeason = tournamentSeason(w, "euro");
    const int wcSeason = tournamentSeason(w, "wc");
    writeFolder(
        dir, {"Reprezentace", "Redakce Kelvory", "Národní tým čeká na trenéra, který ho dovede na vrchol."},
        {}, {},
        {"soutez-qeuro", "baraz", std::to_string(-euroSeason), "soutez-euro", "vitez",
         std::to_string(euroSeason), "soutez-wc", "2finale", std::to_string(wcSeason)});
    // The gold of the trophies: a green landscape would swallow the pitch.
    saveBytes(dir / "motiv.jpg", encodeJpeg(motif(280, 160, QColor(170, 120, 20), 2)));
    saveBytes(dir / "icon.png", encodePng(badge(50, QColor(170, 120, 20), "R")));
}

// The last club of a league that is no reserve team (those come last).
const SampleClub& lastClub(const SampleLeague& l) {
    for (auto it = l.clubs.rbegin(); it != l.clubs.rend(); ++it)
        if (!hasReserveSuffix(it->key)) return *it;
    raise("sample scenarios: league %s has only reserve teams", l.code);
}

void writeOtherWorld(const SampleWorld& w, const fs::path& dir) {
    const SampleLeague& ger1 = leagueOf(w, "ger1");
    const SampleLeague& ger2 = leagueOf(w, "ger2");
    const std::string user = ger2.clubs.front().key;
    const SampleClub& renamed = ger1.clubs.at(1);
    writeFolder(dir,
                {"Jiný svět", "Redakce Kelvory", "Kluby mají nová jména, země nové hranice.",
                 "Jen peníze zůstaly penězi: vydělejte pět miliard."},
                {"presun", lastClub(ger1).key, lastClub(ger2).key, "narodnost", "aut", "GER"}, {"tym", user},
                {"penize", "5000000000", "0"});
    fs::create_directories(dir / "tymy" / "cizi");
    Ttym team = sampleTeam(renamed, w.baseYear);
    team.name = "Nový " + team.name.str().substr(0, 30);
    writeTeamFile(dir / "tymy" / (renamed.key + ".tym"), team, sampleFileVersion(renamed), w.baseYear);
    Ttym stranger = sampleTeam(ger2.clubs.at(1), w.baseYear);
    stranger.key = "neznamy_klub";
    writeTeamFile(dir / "tymy" / "cizi" / "neznamy_klub.tym", stranger, sampleFileVersion(ger2.clubs.at(1)),
                  w.baseYear);
    // The scenario's own crests and kits for the Austrian clubs, now under the German code.
    const SampleCountry& aut = countryOf(w, "AUT");
    int n = 0;
    for (const SampleLeague& l : aut.leagues)
        for (const SampleClub& c : l.clubs) {
            const QColor tone = QColor::fromHsv((n++ * 37) % 360, 160, 200);
            for (const auto& [folder, size] : {std::pair{"znaky22", 22}, {"znaky50", 50}})
                saveBytes(dir / folder / "GER" / (c.key + ".png"), encodePng(badge(size, tone, "J")));
            saveBytes(dir / "dresy18" / "GER" / (c.key + ".png"), encodePng(badge(18, tone, "")));
        }
    for (const auto& [folder, size] : {std::pair{"vlajky10", 10}, {"vlajky14", 14}, {"vlajky24", 24}})
        saveBytes(dir / folder / "GER.png", encodePng(badge(size, QColor(90, 40, 140), "")));
    saveBytes(dir / "motiv.jpg", encodeJpeg(motif(280, 160, QColor(90, 40, 140), 4)));
    saveBytes(dir / "icon.png", encodePng(badge(50, QColor(90, 40, 140), "J")));
}

}  // namespace

void writeSampleScenarios(const SampleWorld& world, const fs::path& programFolder) {
    // The pictures' lettering needs the application's fonts.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "kvr_worldgen";
        static char* argv[] = {arg0, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const fs::path root = programFolder / "update" / (std::string("scenare-") + kSampleFolderSuffix);
    fs::remove_all(root);
    writeRescue(world, root / "zachrana");
    writeClimb(world, root / "cesta_vzhuru");
    writeNationalTeam(world, root / "reprezentace");
    writeOtherWorld(world, root / "jiny_svet");
    writeFolder(root / "skryty", {"X", "", "Tento scénář se v seznamu neukazuje."}, {}, {}, {});
}

}  // namespace kvr::worldgen
