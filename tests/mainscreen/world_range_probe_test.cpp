// Probes of the world database's ranges against the saved game's load: a value the world's load
// accepts is written into a copy of the sample world, a new game starts there, days are played and
// every day's save is read back through the load. Run only when KVR_WORLD_RANGE_PROBES is set (a
// substring of the probe names, or "all"; KVR_WORLD_RANGE_SEASONS=n plays each through n season
// ends); each probe prints what the world's load, the new game, play and the load said.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/random.h"
#include "core/strings.h"
#include "mainscreen/continue_press.h"
#include "mainscreen/saved_game.h"
#include "newgame/scenario_start.h"
#include "season/headless_run.h"
#include "season/new_game.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/formatting.h"
#include "world/io/list_file.h"
#include "world/io/team_file.h"
#include "world/io/token_stream.h"
#include "world/io/world_loader.h"
#include "world/lookups.h"
#include "world/program_folders.h"
#include "world/scenario.h"
#include "world/scripted_ui_port.h"
#include "world/team_store.h"
#include "world/world_state.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;

// Writes unusual values into a temporary copy of the sample world and prints how far a game
// started from it gets. probes() lists the cases; a Probe joins an edit of the copied files to a
// choice of the user's team and a length of play. runProbe applies the edit, loads the copy,
// starts a scenario if there is one, sets up a new game and plays it headless, reading back a save
// before the first day and after each day. A refusal before play ends that probe with its report,
// while refused saves are counted and play goes on. The loaded world is one shared object, so
// edits that need team keys load it themselves and runProbe loads it again afterwards.
std::vector<std::string> listItems(const fs::path& path) {
    return readStringListFile(path).items();
}

// An empty vector is valid and writes a list of no items; the scenario probes use this for the
// files they leave blank.
void writeItems(const std::vector<std::string>& items, const fs::path& path) {
    ArrayList list;
    for (const auto& item : items) list.add(item);
    writeStringListFile(list, path);
}

// The change receives the whole list and may replace, insert or reorder items. Writing comes last,
// so a change that throws, such as an at() past the end, leaves the file as it was and runProbe
// reports a failed edit.
void rewriteList(const fs::path& path, const std::function<void(std::vector<std::string>&)>& change) {
    std::vector<std::string> items = listItems(path);
    change(items);
    writeItems(items, path);
}

fs::path teamFolder(const fs::path& world) {
    return world / "update" / "tymy-kvr";
}

// A key does not tell which league's folder holds the file, so the whole tree is searched and the
// first match is taken. When nothing matches, the test is marked as failed but the code runs on
// with an empty path.
fs::path teamFilePath(const fs::path& world, const std::string& key) {
    for (const auto& e : fs::recursive_directory_iterator(teamFolder(world)))
        if (e.path().filename() == key + ".tym") return e.path();
    ADD_FAILURE() << "no team file " << key;
    return {};
}

// The world loaded from the folder (the probe's edits read the teams and the year from it).
void loadInto(const fs::path& world) {
    resetWorld();
    // The program folder is a string with a closing slash, and it points at the copy before the
    // load begins.
    programFolders().programFolder = world.string() + "/";
    loadWorldDatabase(world);
}

// Rewrites one stored team of the loaded world with the change applied, in format v1 (shirt
// numbers and options).
void rewriteTeam(const fs::path& world, const std::string& key, const std::function<void(Ttym&)>& change) {
    // Loading anew on each call means that a second rewrite of the same team starts from the file
    // the first one wrote. It also replaces the shared world, so callers must not hold references
    // into it across this call.
    loadInto(world);
    Ttym team;
    // The change is made to this local copy and goes to the file alone; the loaded world keeps the
    // old values until the folder is loaded again.
    findTeam(key, team);
    change(team);
    // The parameter named world hides the function of that name, hence the qualified call.
    writeTeamFile(teamFilePath(world, key), team, TeamFileVersion::format(1), kvr::world().baseYear);
}

void setCountryItem(const fs::path& world, const std::string& code, size_t item, const std::string& value) {
    rewriteList(world / "update" / "repre" / "zeme.kvr", [&](std::vector<std::string>& items) {
        // The file is a flat list of eleven items to a country, with the code first, and item is
        // the offset from that code. If CZE starts at 22, item 4 changes items[26]. An incomplete
        // group at the end is passed over, and a code that is not found changes nothing.
        for (size_t at = 0; at + 11 <= items.size(); at += 11)
            if (items[at] == code) items[at + item] = value;
    });
}

fs::path leagueInfo(const fs::path& world, const std::string& code) {
    // The first three letters of the code name the country's folder: "cze31" gives
    // cze/cze31info.kvr and "eng3" gives eng/eng3info.kvr.
    return teamFolder(world) / code.substr(0, 3) / (code + "info.kvr");
}

// The entries in probes() fill these fields by position, so their order matters: "cze, 30, 0,
// true" sets the team, 30 days, no season ends and the comparison. A new field belongs at the end,
// with a default.
struct Probe {
    std::string name;
    // Runs on the copied files before runProbe loads them, so whatever it changes must be on disk
    // when it returns.
    std::function<void(const fs::path&)> edit;
    // The user's team after the edit: a key, or a country code for a national coach.
    std::function<std::string(const World&)> team;
    // Probes that are to run to a season end without a day count pass -1 here and set seasonEnds.
    int32_t days = 30;
    int32_t seasonEnds = 0;
    // Compared between the running game and its loaded copy on the first day (silent changes).
    bool compareCopy = false;
    int32_t compareSeason = 0;  // the first day of this season is compared
    // A scenario of these changes (kind, key, value items of its "zmeny.kvr"), started first.
    std::function<std::vector<std::string>(const World&)> scenario = {};
};

// An unknown league gives an empty key, while a row outside a known league's list throws from
// at(). The row is used as the index without any shift.
std::string clubOf(const World& w, const std::string& league, int32_t row) {
    for (const Tliga& l : w.leagues)
        if (l.code.str() == league) return l.clubs.at(size_t(row)).key.str();
    return {};
}

std::function<std::string(const World&)> club(const std::string& league, int32_t row) {
    // The key is looked up when the function is called, after the probe's edit has been loaded.
    // League and row are captured by value because the function outlives this call.
    return [=](const World& w) { return clubOf(w, league, row); };
}

// Every player's age, shirt number and each country's youth limit and ratings, as text, for a
// comparison of a game with its loaded copy.
std::map<std::string, std::string> fieldsOf(const World& w) {
    // Keying by team and player name lets the two worlds be compared without regard to their
    // order. Two players of the same name in one team would share an entry, and the later one
    // would stand.
    std::map<std::string, std::string> out;
    auto players = [&](const Ttym& t) {
        for (int s = 1; s <= kSquadSize; ++s) {
            const Thrac& p = t.players[size_t(s)];
            // Squad places without a name are skipped, so an edit to an empty place does not show
            // up in the comparison.
            if (p.name.empty()) continue;
            out[t.key.str() + "/" + p.name.str()] = fmt::format("age {} number {} fs {} ts {}", int(p.age),
                                                                int(p.shirtNumber), int(p.fs), int(p.ts));
        }
    };
    for (int s = 1; s <= 25; ++s)
        if (!w.leagueTeams[size_t(s)].key.empty()) players(w.leagueTeams[size_t(s)]);
    // The store is read after the slots, so for a team present in both under the same key the
    // stored player's text replaces the slot's.
    for (const auto& [key, stored] : w.teamStore) players(stored->team());
    for (const Tcountry& c : w.countries)
        out["country " + c.code.str()] =
            fmt::format("maxYouth {} ratings {} {} {} {} capacity {} population {}", int(c.maxYouth),
                        int(c.ratings.goalkeeper), int(c.ratings.defenders), int(c.ratings.midfielders),
                        int(c.ratings.forwards), c.stadiumCapacity, c.population);
    for (const Tliga& l : w.leagues)
        out["league " + l.code.str()] =
            fmt::format("level {} promoted {} relegated {} clubs {}", int(l.level), int(l.promoted),
                        int(l.relegated), l.clubCount);
    return out;
}

// The save stays in memory: the string is handed straight to readSavedGameWorld, and no file is
// written for the daily check.
std::string bytesOf(World& w) {
    TokenWriter out;
    writeSavedGame(w, out);
    return out.bytes();
}

void runProbe(const Probe& p) {
    test::TempFolder temp("range_probe");
    const fs::path world = test::copySampleWorld(temp.path());
    std::string report = "PROBE " + p.name + "\n";
    // A fixed clock and a fixed sequence of randomize values take the real time out of the run, so
    // that a probe can be repeated with the same result.
    setUnixTimeSource([] { return int64_t(1700000000); });
    // The counter lives inside the lambda, hence mutable. Its first value is 4242 * 69069 + 12345
    // = 293,003,043; later products pass 32 bits and wrap, which is well defined for unsigned
    // numbers.
    setRandomizeSource([n = 4242u]() mutable { return n = n * 69069u + 12345u; });
    // The port stands in for the user interface during the run and collects the message boxes that
    // the report quotes at the end.
    ScopedScriptedPort port;
    try {
        p.edit(world);
    } catch (const std::exception& e) {
        // A failed edit is kept apart from a refusal by the world's load, so a mistake in a probe
        // is not read as a result.
        report += "  edit failed: " + std::string(e.what()) + "\n";
        std::printf("%s", report.c_str());
        return;
    }
    try {
        // The edit may have loaded the world itself, perhaps before its last write, so the folder
        // is loaded afresh here. This load is the one being probed.
        loadInto(world);
    } catch (const std::exception& e) {
        report += "  world load refuses: " + std::string(e.what()) + "\n";
        std::printf("%s", report.c_str());
        return;
    }
    report += "  world load accepts\n";
    World& w = kvr::world();
    // An unset function tests as false, so probes without a scenario go straight on to the new
    // game.
    if (p.scenario) {
        try {
            const fs::path dir = fs::path(w.scenarioFolder) / "sonda";
            fs::create_directories(dir);
            writeItems({"Sonda", "Audit"}, dir / "info.kvr");
            // The changes depend on the loaded world, since some of them name clubs by key, so
            // this file cannot be written before the load.
            writeItems(p.scenario(w), dir / "zmeny.kvr");
            writeItems({}, dir / "config.kvr");
            writeItems({}, dir / "cile.kvr");
            TScenario s = readScenarioFolder(w.scenarioFolder, "sonda");
            // The check comes before anything is set on the world: if it throws, scenario and
            // scenarioMode have not been touched. The teams it returns are moved into
            // applyScenario and must not be used afterwards.
            std::vector<Ttym> teams = checkScenarioStart(w, world, s);
            w.scenario = s;
            w.scenarioMode = true;
            applyScenario(w, w.scenario, std::move(teams));
        } catch (const std::exception& e) {
            report += "  scenario start refuses: " + std::string(e.what()) + "\n";
            std::printf("%s", report.c_str());
            return;
        }
        report += "  scenario starts\n";
    }
    // Asked after the scenario, because its changes can move clubs: a probe's "cze1" row 3 is
    // whichever club stands there now.
    const std::string key = p.team(w);
    NewGameOptions options;
    options.programFolder = world;
    options.makeGameId = [] { return std::string("SONDA"); };
    // Seeded just before the setup, so the draws of the new game and of play do not depend on how
    // many were made earlier.
    rng().setSeed(4242);
    try {
        setUpWorld(w, key, options);
    } catch (const std::exception& e) {
        report += "  new game (" + key + ") refuses: " + std::string(e.what()) + "\n";
        std::printf("%s", report.c_str());
        return;
    }
    report += "  new game (" + key + ") starts\n";
    // The check below makes its own save in memory, so the game's three autosaves are switched
    // off.
    w.autosaveEachRound = w.autosaveSeasonEnd = w.autosaveSeasonStart = false;
    installSeasonEnd();
    int32_t refused = 0, checked = 0;
    bool compared = false;
    auto check = [&](World& day) {
        // Counted before the attempt, so the total includes the refused ones. Saving and loading
        // share the try block, so an error while writing also counts as a refused save.
        ++checked;
        try {
            std::unique_ptr<World> copy = readSavedGameWorld(bytesOf(day), "den.svc", day);
            // The comparison is made once, on the first checked day whose save loads and whose
            // season has reached compareSeason. With compareSeason 1, the days of season 0 pass
            // without it.
            if (p.compareCopy && !compared && day.seasonIndex >= p.compareSeason) {
                compared = true;
                const auto before = fieldsOf(day), after = fieldsOf(*copy);
                int32_t shown = 0;
                // The walk goes over the running game's fields, so one that is lost in the copy
                // shows as "(missing)", while a field found in the copy alone is not reported.
                for (const auto& [k, v] : before) {
                    const auto found = after.find(k);
                    const std::string loaded = found == after.end() ? "(missing)" : found->second;
                    // The counter rises for differing fields alone, because the left side is
                    // tested first. Six are printed; further ones are still counted, so the "keeps
                    // the compared fields" line stays out.
                    if (loaded != v && shown++ < 6)
                        report += "  day " + std::to_string(day.dayIndex) + " copy differs: " + k + ": " + v +
                                  " -> " + loaded + "\n";
                }
                if (shown == 0) report += "  the loaded copy keeps the compared fields\n";
            }
        } catch (const std::exception& e) {
            // The first refusal alone is described, since a bad value tends to spoil the following
            // saves in the same way. Swallowing the exception here lets play go on.
            if (refused++ == 0)
                report += "  day " + std::to_string(day.dayIndex) + " (season " +
                          std::to_string(day.seasonIndex) + ") save refused: " + e.what() + "\n";
        }
    };
    // The first day's save, before any press.
    check(w);
    HeadlessRunOptions run;
    run.maxDays = p.days;
    run.seasonEnds = p.seasonEnds;
    // The lambda is copied into the options, but it captures by reference, so its counts and
    // report lines still land in this function's variables.
    run.afterDay = check;
    try {
        const HeadlessRunResult r = runHeadless(w, run);
        report += fmt::format("  played {} days, {} season ends\n", r.days, r.seasonEnds);
    } catch (const std::exception& e) {
        // An exception from play ends the run but not the report: the saves checked up to that day
        // and the boxes shown are still printed.
        report += "  play raised on day " + std::to_string(w.dayIndex) + ": " + e.what() + "\n";
    }
    report += fmt::format("  saves checked {}, refused {}\n", checked, refused);
    int32_t shownBoxes = 0;
    for (const auto& b : port.boxes)
        if (shownBoxes++ < 3) report += "  box: " + b.title + ": " + b.text + "\n";
    std::printf("%s", report.c_str());
    // Flushed after each played probe, so its report is out even if a later one brings the process
    // down.
    std::fflush(stdout);
    // Empty functions take the place of the fixed sources, and the shared world is cleared for
    // whatever runs next.
    setUnixTimeSource({});
    setRandomizeSource({});
    resetWorld();
}

// The probes run in the order of this list. The helper lambdas return edits that run much later,
// so they capture their arguments by value.
std::vector<Probe> probes() {
    std::vector<Probe> list;
    const auto cze = club("cze1", 3);
    // Countries file.
    list.push_back({"country_capacity_home_2000000",
                    [](const fs::path& wd) { setCountryItem(wd, "CZE", 4, "2000000"); }, cze});
    list.push_back({"country_capacity_other_negative",
                    [](const fs::path& wd) { setCountryItem(wd, "BRA", 4, "-1"); }, cze});
    // The comparison is asked for here because fieldsOf records the population, so a value changed
    // on its way through the save would show even when nothing is refused.
    list.push_back({"country_population_negative",
                    [](const fs::path& wd) { setCountryItem(wd, "BRA", 6, "-5"); }, cze, 30, 0, true});
    list.push_back({"country_rating_60_with_leagues",
                    [](const fs::path& wd) { setCountryItem(wd, "CZE", 7, "60"); }, cze});
    list.push_back({"country_rating_60_without_leagues",
                    [](const fs::path& wd) { setCountryItem(wd, "NOR", 8, "60"); }, cze});
    list.push_back({"country_rating_negative_without_leagues",
                    [](const fs::path& wd) { setCountryItem(wd, "NOR", 8, "-5"); }, cze});
    list.push_back({"country_rating_minus_120_without_leagues",
                    [](const fs::path& wd) { setCountryItem(wd, "NOR", 9, "-120"); }, cze});
    // Coefficients file.
    auto coefficient = [](const std::string& code, size_t k, const std::string& text) {
        return [=](const fs::path& wd) {
            rewriteList(wd / "update" / "data" / "coeff.kvr", [&](std::vector<std::string>& items) {
                for (size_t row = 7; row + 7 <= items.size(); row += 7)
                    if (items[row] == code) items[row + 1 + k] = text;
            });
        };
    };
    list.push_back({"coefficient_text_not_a_number", coefficient("ESP", 2, "abc"), cze});
    list.push_back({"coefficient_text_not_a_number_outside_first_region",
                    [coefficient](const fs::path& wd) {
                        rewriteList(wd / "update" / "data" / "coeff.kvr",
                                    [&](std::vector<std::string>& items) {
                                        // A whole new row is appended instead of an old one being
                                        // edited; "abc" stands at the same place in the row as in
                                        // the probe before.
                                        items.insert(items.end(), {"BRA", "1", "2", "abc", "4", "5", "6"});
                                    });
                    },
                    cze});
    list.push_back({"coefficient_text_x_not_first", coefficient("ESP", 3, "x"), cze});
    list.push_back({"coefficient_text_negative", coefficient("ESP", 1, "-5"), cze});
    list.push_back({"coefficient_text_above_limit", coefficient("ESP", 1, "999999"), cze});
    // League info files.
    auto leagueItem = [](const std::string& code, size_t k, const std::string& value) {
        return [=](const fs::path& wd) {
            // at() throws when the file has no such item, and runProbe then reports a failed edit
            // instead of running an unchanged world.
            rewriteList(leagueInfo(wd, code), [&](std::vector<std::string>& items) { items.at(k) = value; });
        };
    };
    // Replaces one character, the first of the item, and leaves the rest of the rule in place:
    // with '8', a rule "1(cze1)" becomes "8(cze1)". This fits counts of one digit.
    auto leagueRuleCount = [](const std::string& code, size_t k, char count) {
        return [=](const fs::path& wd) {
            rewriteList(leagueInfo(wd, code),
                        [&](std::vector<std::string>& items) { items.at(k)[0] = count; });
        };
    };
    list.push_back({"league_promoted_8_of_7", leagueRuleCount("cze31", 1, '8'), cze});
    list.push_back({"league_relegated_9_of_7", leagueRuleCount("cze31", 2, '9'), cze});
    list.push_back(
        {"league_max_youth_minus_120", leagueItem("cze1", 5, "$max_dorost=-120"), cze, 30, 0, true});
    list.push_back({"league_money_fraction_0_of_5", leagueItem("cze1", 4, "0/5"), cze});
    // The user plays in England here, so the changed league is not the user's own.
    list.push_back(
        {"league_promotion_cycle_through_count_0", leagueItem("cze1", 1, "0(cze2)"), club("eng1", 3)});
    // Competition definitions and regions.
    auto cupRow = [](size_t item, const std::string& id, const std::string& value) {
        return [=](const fs::path& wd) {
            rewriteList(wd / "update" / "data" / "cups.kvr", [&](std::vector<std::string>& items) {
                for (size_t at = 0; at + 6 <= items.size(); at += 6)
                    if (items[at] == id) items[at + item] = value;
            });
        };
    };
    list.push_back({"club_cup_holder_is_a_country", cupRow(4, "chl", "ESP"), cze});
    list.push_back({"club_cup_holder_is_a_club_outside_leagues",
                    [cupRow](const fs::path& wd) {
                        // The holder is a real team key, which is known only after a load, so the
                        // row's edit is built inside the probe and run at once with (wd).
                        loadInto(wd);
                        const World& w = kvr::world();
                        cupRow(4, "chl", w.leagues.at(size_t(w.leagueCount)).clubs.at(1).key.str())(wd);
                    },
                    cze});
    list.push_back({"club_cups_first_not_c",
                    [](const fs::path& wd) {
                        rewriteList(wd / "update" / "data" / "cups.kvr",
                                    [&](std::vector<std::string>& items) {
                                        for (size_t at = 0; at + 6 <= items.size(); at += 6)
                                            if (items[at] == "esu") {
                                                // Exchanges the whole row of six with the first row:
                                                // found at 12, items 12 to 17 change places with 0
                                                // to 5 and the other rows stay put. The loop then
                                                // stops, as its work is done.
                                                std::swap_ranges(items.begin() + long(at),
                                                                 items.begin() + long(at) + 6, items.begin());
                                                break;
                                            }
                                    });
                    },
                    cze});
    list.push_back(
        {"region_without_qualification",
         [](const fs::path& wd) {
             // A region takes two steps: its code goes into the list of regions, and a file of
             // that name describes it. The four items written below are followed by no country
             // codes.
             rewriteList(wd / "update" / "repre" / "fifa.kvr",
                         [](std::vector<std::string>& items) { items.push_back("xyz"); });
             writeItems({"xyz", "Nová konfederace", "2000", "Praha"}, wd / "update" / "repre" / "xyz.kvr");
         },
         cze});
    // The same edit as the earlier probe of -120, now played for one day and compared with its
    // loaded copy.
    list.push_back({"country_rating_minus_120_copy",
                    [](const fs::path& wd) { setCountryItem(wd, "NOR", 9, "-120"); }, cze, 1, 0, true});
    // A league of no clubs, or of one, beside the English second league.
    auto newLeague = [](bool oneClub) {
        return [=](const fs::path& wd) {
            rewriteList(wd / "update" / "data" / "ligy.kvr",
                        [](std::vector<std::string>& items) { items.push_back("eng3"); });
            writeItems({"3. liga Anglie", "0(eng2)", "0", "2", "1/1"}, leagueInfo(wd, "eng3"));
            // The folder is made even when no club will go into it, so the league without clubs
            // has an empty folder, not a missing one.
            fs::create_directories(teamFolder(wd) / "eng" / "eng3");
            if (!oneClub) return;
            // This load already sees the new league while it has no clubs. Should the world's load
            // refuse that state, the probe would end as a failed edit.
            loadInto(wd);
            const std::string key = clubOf(kvr::world(), "eng2", 1);
            Ttym team;
            findTeam(key, team);
            // The first club row of "eng2" is written again under a new file name. The file name
            // gives the team its key, so the copy is known as "novy", the key the next but one
            // probe picks for the user.
            writeTeamFile(teamFolder(wd) / "eng" / "eng3" / "novy.tym", team, TeamFileVersion::format(1),
                          kvr::world().baseYear);
        };
    };
    list.push_back({"new_league_with_no_clubs", newLeague(false), cze});
    list.push_back({"new_league_with_one_club", newLeague(true), cze});
    list.push_back({"new_league_with_one_club_user_there", newLeague(true),
                    [](const World&) { return std::string("novy"); }});
    // Play runs to one season end, and the comparison waits for season 1, so it sees the ages
    // after the turn of the season. A club of another country is changed beside the user's own.
    list.push_back({"player_age_127_through_season_end",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        // Both keys are copied into strings before the loop, because rewriteTeam
                        // resets the world they were read from.
                        const std::string user = clubOf(kvr::world(), "cze1", 3);
                        const std::string other = clubOf(kvr::world(), "eng1", 2);
                        for (const std::string& key : {user, other})
                            rewriteTeam(wd, key, [](Ttym& t) {
                                t.players[2].age = 127;
                                t.players[3].age = -100;
                            });
                    },
                    cze, -1, 1, true, 1});
    list.push_back({"user_team_capacity_1000000",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        const std::string key = clubOf(kvr::world(), "cze1", 3);
                        rewriteTeam(wd, key, [](Ttym& t) { t.capacity = 1000000; });
                    },
                    cze, 60});
    list.push_back({"continental_club_capacity_1000000",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        for (const char* league : {"eng1", "esp1", "ger1", "ita1"})
                            for (int32_t r = 1; r <= 6; ++r)
                                rewriteTeam(wd, clubOf(kvr::world(), league, r),
                                            [](Ttym& t) { t.capacity = 1000000; });
                    },
                    club("eng1", 1), 90});
    list.push_back({"regional_teams_at_their_bounds",
                    [](const fs::path& wd) {
                        const fs::path file = teamFolder(wd) / "cze" / "czertymy.kvr";
                        rewriteList(file, [](std::vector<std::string>& items) {
                            // Rows of six alternate between the two bounds: the row at 0 gets "99"
                            // and four times "49", the row at 6 gets "0" and four times "4", the
                            // row at 12 the upper values again. The first item of a row is kept.
                            for (size_t at = 0; at + 6 <= items.size(); at += 6) {
                                items[at + 1] = at % 12 == 0 ? "99" : "0";
                                for (size_t k = 2; k < 6; ++k) items[at + k] = at % 12 == 0 ? "49" : "4";
                            }
                        });
                    },
                    cze, 120});
    list.push_back({"user_team_skills_0_and_50",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        const std::string key = clubOf(kvr::world(), "cze1", 3);
                        rewriteTeam(wd, key, [](Ttym& t) {
                            for (int s = 1; s <= kSquadSize; ++s) {
                                Thrac& p = t.players[size_t(s)];
                                // Places with an even number get 50 and the odd ones 0, so both
                                // ends of the scale meet in one squad.
                                p.fs = p.ts = int8_t(s % 2 == 0 ? 50 : 0);
                            }
                        });
                    },
                    cze, 60});
    // The season's template of day codes.
    auto programme = [](std::function<void(std::vector<std::string>&)> change) {
        return [=](const fs::path& wd) {
            const fs::path file = wd / "update" / "data" / "program.kvr";
            std::vector<std::string> codes;
            for (const auto& c : readDayCodeTemplate(file)) codes.push_back(c.str());
            std::printf("  template: %zu days, first %s, last %s\n", codes.size(), codes.front().c_str(),
                        codes.back().c_str());
            change(codes);
            TokenWriter out;
            writeTokenString(out, ".");
            // The count is taken after the change, so it agrees with the codes that follow even
            // when the change added some.
            writeTokenInt(out, int32_t(codes.size()));
            for (const auto& c : codes) writeTokenString(out, c);
            out.saveToFile(file);
        };
    };
    list.push_back({"programme_200_more_national_days", programme([](std::vector<std::string>& codes) {
                        // Inserted before the last code, so the template still ends with the code
                        // it ended with.
                        codes.insert(codes.end() - 1, 200, "r");
                    }),
                    cze, 330, 1});
    list.push_back({"programme_every_day_twice", programme([](std::vector<std::string>& codes) {
                        std::vector<std::string> twice;
                        // Each code is put in twice running, so a, b becomes a, a, b, b: the order
                        // holds and the length doubles.
                        for (const auto& c : codes) twice.insert(twice.end(), 2, c);
                        codes = twice;
                    }),
                    cze, 60});
    list.push_back({"programme_one_more_national_day",
                    programme([](std::vector<std::string>& codes) { codes.insert(codes.end() - 1, 1, "r"); }),
                    cze, 330, 1});
    list.push_back({"programme_every_day_twice_but_national", programme([](std::vector<std::string>& codes) {
                        std::vector<std::string> twice;
                        // The code "r" is copied once and the others twice: a, r, b becomes a, a,
                        // r, b, b. Set beside the two probes above, this tells the effect of a
                        // longer season from that of more "r" days.
                        for (const auto& c : codes) twice.insert(twice.end(), c == "r" ? 1 : 2, c);
                        codes = twice;
                    }),
                    cze, 330, 1});
    // A quota row of a club competition's first stage asking for more teams than a stage may hold.
    list.push_back({"club_cup_quota_20000_teams",
                    [](const fs::path& wd) {
                        const fs::path file = wd / "update" / "data" / "ecl" / "eclquotas.kvr";
                        rewriteList(file, [](std::vector<std::string>& items) {
                            // The row is printed before it is changed, so the report shows which
                            // value was replaced.
                            std::printf("  first row: %s %s %s %s %s %s\n", items[0].c_str(),
                                        items[1].c_str(), items[2].c_str(), items[3].c_str(),
                                        items[4].c_str(), items[5].c_str());
                            items[3] = "20001";
                        });
                    },
                    cze});
    list.push_back({"country_in_two_regions",
                    [](const fs::path& wd) {
                        const std::vector<std::string> regions =
                            listItems(wd / "update" / "repre" / "fifa.kvr");
                        std::printf("  regions:");
                        for (const auto& r : regions) std::printf(" %s", r.c_str());
                        std::printf("\n");
                        // The code is added to the second region in the list, and at(1) throws if
                        // there is no second one. No other region's file is touched, so a country
                        // listed elsewhere stays there too.
                        rewriteList(wd / "update" / "repre" / (regions.at(1) + ".kvr"),
                                    [](std::vector<std::string>& items) { items.push_back("CZE"); });
                    },
                    cze});
    // The last ranked country of the first region listed by a second region too (CZE above hosts a
    // tournament, which the check meets first).
    list.push_back({"ranked_country_in_two_regions",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        const World& w = kvr::world();
                        std::string code;
                        for (int32_t c : w.regions.at(0).countries) {
                            const Tcountry& country = w.countries.at(size_t(c));
                            // Later matches overwrite earlier ones, so the loop ends with the last
                            // country that fits. A first coefficient of "x" counts as not ranked,
                            // and an empty list is tested first so that [0] is never read from it.
                            if (!country.coefficients.empty() && country.coefficients[0] != "x")
                                code = country.code.str();
                        }
                        std::printf("  country: %s\n", code.c_str());
                        rewriteList(wd / "update" / "repre" / (w.regions.at(1).code.str() + ".kvr"),
                                    [&](std::vector<std::string>& items) { items.push_back(code); });
                    },
                    cze});
    // The last country of the second region listed in the third too.
    list.push_back({"country_of_second_region_in_third_too",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        const World& w = kvr::world();
                        const std::string code =
                            w.countries.at(size_t(w.regions.at(1).countries.back())).code.str();
                        // Printed because the country is picked from the loaded data and the
                        // probe's name does not give it.
                        std::printf("  country: %s\n", code.c_str());
                        rewriteList(wd / "update" / "repre" / (w.regions.at(2).code.str() + ".kvr"),
                                    [&](std::vector<std::string>& items) { items.push_back(code); });
                    },
                    cze, 60});
    list.push_back({"levels_naming_unknown_leagues_and_teams",
                    [](const fs::path& wd) {
                        rewriteList(teamFolder(wd) / "cze" / "czelevely.kvr",
                                    [](std::vector<std::string>& items) {
                                        std::printf("  levels: %zu items, first %s %s\n", items.size(),
                                                    items.at(0).c_str(), items.at(1).c_str());
                                        // The items come in pairs and the second of a pair is
                                        // replaced: k = 1, 5, 9 get "cze99" and k = 3, 7, 11 get
                                        // "eng1". One more pair with an unknown first item is then
                                        // appended.
                                        for (size_t k = 1; k < items.size(); k += 2)
                                            items[k] = k % 4 == 1 ? "cze99" : "eng1";
                                        items.push_back("neznamy");
                                        items.push_back("cze31");
                                    });
                    },
                    cze, -1, 1});
    // Scenario changes.
    auto scenario = [](std::function<std::vector<std::string>(const World&)> changes, auto team,
                       int32_t days = 30) {
        Probe p{"", [](const fs::path&) {}, team, days};
        p.scenario = std::move(changes);
        return p;
    };
    auto named = [](Probe p, const std::string& name) {
        p.name = name;
        return p;
    };
    list.push_back(
        named(scenario(
                  [](const World& w) {
                      // A change is three items: the kind, then its two arguments. Here the
                      // arguments are the keys of two clubs from different countries, read from
                      // the loaded world.
                      return std::vector<std::string>{"presun", clubOf(w, "cze1", 5), clubOf(w, "eng1", 5)};
                  },
                  cze, 60),
              "scenario_swap_clubs_across_countries"));
    list.push_back(named(scenario(
                             [](const World&) {
                                 return std::vector<std::string>{"narodnost", "CZE", "NOR"};
                             },
                             cze, 60),
                         "scenario_nationality_to_country_without_leagues"));
    list.push_back(named(scenario(
                             [](const World&) {
                                 return std::vector<std::string>{"kvalita",    "cze1", "3",
                                                                 "citatel",    "cze1", "0",
                                                                 "jmenovatel", "cze1", "9"};
                             },
                             cze, 60),
                         "scenario_league_level_and_fraction"));
    list.push_back(named(scenario(
                             [](const World& w) {
                                 const std::string key = clubOf(w, "cze1", 3);
                                 // Read these in threes, not by the line breaks: penize with
                                 // -2147483648, the smallest int32_t, then travnik with 10,
                                 // vybaveni with 1 and target with 50, all four for the same club.
                                 return std::vector<std::string>{"penize", key,      "-2147483648", "travnik",
                                                                 key,      "10",     "vybaveni",    key,
                                                                 "1",      "target", key,           "50"};
                             },
                             cze, 60),
                         "scenario_money_and_stadium_bounds"));
    list.push_back(named(scenario(
                             [](const World&) {
                                 return std::vector<std::string>{"narkapacita", "CZE", "0"};
                             },
                             cze, 60),
                         "scenario_national_capacity_0"));
    // A league emptied or left with one club: its team files moved to its sister league.
    auto emptyLeague = [](size_t keep) {
        return [=](const fs::path& wd) {
            const fs::path from = teamFolder(wd) / "cze" / "cze32", to = teamFolder(wd) / "cze" / "cze31";
            std::vector<fs::path> files;
            // The paths are gathered before anything is moved, so the folder does not change while
            // it is being walked.
            for (const auto& e : fs::directory_iterator(from)) files.push_back(e.path());
            // A directory is listed in no fixed order; sorting makes the club that stays the same
            // on each run.
            std::sort(files.begin(), files.end());
            for (size_t i = keep; i < files.size(); ++i) fs::rename(files[i], to / files[i].filename());
        };
    };
    list.push_back({"league_with_no_clubs", emptyLeague(0), cze});
    list.push_back({"league_with_one_club", emptyLeague(1), cze});
    // Team files.
    list.push_back({"user_team_capacity_0",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        const std::string key = clubOf(kvr::world(), "cze1", 3);
                        rewriteTeam(wd, key, [](Ttym& t) { t.capacity = 0; });
                    },
                    cze});
    list.push_back({"player_age_minus_120_and_shirt_numbers",
                    [](const fs::path& wd) {
                        loadInto(wd);
                        const std::string user = clubOf(kvr::world(), "cze1", 3);
                        const std::string other = clubOf(kvr::world(), "eng1", 2);
                        // Four squad places are changed in each of two teams, the user's and one
                        // from another league. Age and shirt number are both among the fields
                        // compared with the loaded copy, so a value altered by the save would be
                        // listed.
                        for (const std::string& key : {user, other})
                            rewriteTeam(wd, key, [](Ttym& t) {
                                t.players[2].age = -120;
                                t.players[3].shirtNumber = -100;
                                t.players[4].shirtNumber = 127;
                                t.players[5].age = 120;
                            });
                    },
                    cze, 30, 0, true});
    // A league club whose file keeps only its first `kept` players.
    for (const auto& [name, kept] :
         {std::pair{"league_club_with_empty_squad", 0}, {"league_club_with_five_players", 5}})
        list.push_back({name,
                        [kept](const fs::path& wd) {
                            loadInto(wd);
                            // Row 4, while the user has row 3 of the same league, so the user's
                            // own squad stays whole and meets the short one as an opponent.
                            const std::string key = clubOf(kvr::world(), "cze1", 4);
                            rewriteTeam(wd, key, [kept](Ttym& t) {
                                // Places after the kept ones are reset to an empty player. With
                                // kept = 5 that starts at place 6, with 0 at place 1, so no one is
                                // left.
                                for (int s = kept + 1; s <= kSquadSize; ++s) t.players[size_t(s)] = Thrac{};
                            });
                        },
                        cze});
    return list;
}

TEST(WorldRangeProbe, Run) {
    const char* filter = std::getenv("KVR_WORLD_RANGE_PROBES");
    // Without the variable the test is skipped, so an ordinary test run does not spend time on the
    // probes.
    if (!filter) GTEST_SKIP() << "KVR_WORLD_RANGE_PROBES is not set";
    const std::string wanted = filter;
    // KVR_WORLD_RANGE_SEASONS=n plays every probe through n season ends.
    const char* seasons = std::getenv("KVR_WORLD_RANGE_SEASONS");
    // Taken by value, so the length of play can be replaced below for this run.
    for (Probe p : probes()) {
        // "all" is matched as a whole word; other text picks the probes whose names contain it, so
        // "capacity" runs the capacity probes together.
        if (wanted != "all" && p.name.find(wanted) == std::string::npos) continue;
        if (seasons) {
            // The day limit gives way to the number of season ends, and this overrides the probe's
            // own length. compareSeason is kept, so the comparison still waits for the same
            // season.
            p.days = -1;
            p.seasonEnds = std::atoi(seasons);
        }
        runProbe(p);
    }
}

}  // namespace
}  // namespace kvr
