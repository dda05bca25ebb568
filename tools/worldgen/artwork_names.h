/*
 * Holds the artwork list as compile-time tables of plain literals and turns its rows into concrete
 * names on request. expandArtworkNames() walks kArtworkNames in order, fills each row's
 * placeholder from a number range or one of the id lists, and returns one ArtworkItem per
 * resulting name. packageEntryName() then maps such an item to its lower-case file name, using the
 * item's kind for the extension. The tables are read-only and the functions keep no state between
 * calls, so the calls need no set-up. kLooseFolders stands apart: its paths are templates for
 * people and other code to fill in, and the expansion does not touch them.
 */
#pragma once
// Every picture the game asks for by name, as data: the package entries (icons, backgrounds, GIFs) and
// the loose folders under "update/grafika/". The generator draws one picture per expanded name; the
// tests check that each of them is in the package.
//
// A name pattern may hold one placeholder:
//   "%d"     a number from `from` to `to` in steps of `step`;
//   "{cup}"  every competition id of kCompetitionIds;
//   "{org}"  every organiser code of kOrganisers;
//   "{ev}"   every pitch caption kind of kCaptionKinds;
//   "{club}" every club competition id of kClubCompetitionIds;
//   "{day}"  every day code of the season's calendar (dayCodes());
//   "{left}" every icon of the main screen's left menu (kLeftMenuIcons).
//   "{trophy}" every trophy of the hall of fame (kTrophyIds and kClubCompetitionIds).
// The package entry of a name is the name (always lower case) plus ".png", ".jpg" or ".gif".

#include <algorithm>
#include <string>
#include <vector>

#include "competition_ids.h"

namespace kvr::worldgen {

// The kind decides the extension in packageEntryName(), where whatever is neither Png nor Jpg ends
// up as ".gif". A new enumerator therefore needs its own branch there, or its pictures would
// silently be named as GIFs.
enum class ArtKind { Png, Jpg, Gif };

// One table row, which may stand for many pictures. It is filled by position, so reordering the
// fields would shift the values of every row. Pointers to literals instead of std::string keep the
// whole table usable as constexpr data.
struct ArtworkName {
    // Plain text in which one placeholder is replaced; "%d" is never passed to a printf-style
    // function, so width or padding forms such as "%02d" would not be recognised.
    const char* pattern;
    // Part of a picture's identity, since a name alone is not unique: "interakce" occurs once as
    // Jpg (the screen background) and once as Png (the button), and "reg_{org}" also has a row of
    // each kind.
    ArtKind kind;
    // Size in pixels, copied unchanged to each name the row expands to. All 31 pictures of
    // "skore_%d" are 148 by 135, whether the number has one digit or two.
    int width, height;
    // Copied as it stands to every expanded item, so all pictures of one row share the same text;
    // only ArtworkItem::param tells them apart.
    const char* description;
    // Read only when the pattern contains "%d"; other rows leave them out and get the defaults.
    // Both ends are inclusive. A "%d" row that omitted them would expand to the single number 0.
    int from = 0, to = 0, step = 1;
};

// Competition ids that get a logo, a round-results background, a stadium motif and a 20-pixel icon:
// every competition of the sample world.
inline constexpr auto kCompetitionIds = kAllCompetitionIds;

// The title menu's buttons: picture name and caption. The title screen draws the same captions when
// the package is missing.
struct TitleMenuButton {
    // Bare picture name without extension. It has to match a row of kArtworkNames letter for
    // letter, and nothing here checks that, so rename a button in both tables together.
    const char* icon;
    // Text shown to the player. The accented letters take more than one byte each in UTF-8, so the
    // string's byte length is not its letter count.
    const char* caption;
};
// The array takes its length from the initialiser, so a button can be added without touching a
// count. The icon names are all different, which is why titleMenuCaption() may stop at the first
// match.
inline constexpr TitleMenuButton kTitleMenuButtons[] = {{"but_nova_hra", "NOVÁ HRA"},
                                                        {"but_nahrat", "NAHRÁT"},
                                                        {"but_scenare", "SCÉNÁŘE"},
                                                        {"but_o_kvr", "O HŘE"},
                                                        {"but_ukoncit", "UKONČIT"}};
// Looks the caption up by picture name with a linear scan, so "but_nahrat" gives "NAHRÁT". The
// match is exact and case-sensitive, and a name with an extension such as "but_nahrat.png" is not
// found.
inline std::string titleMenuCaption(const std::string& icon) {
    // The comparison below has a std::string on its left, so it compares the characters; two bare
    // const char* values would compare addresses instead.
    for (const TitleMenuButton& b : kTitleMenuButtons)
        if (icon == b.icon) return b.caption;
    // An unknown name yields an empty string, not an error. No button has an empty caption, so a
    // caller can tell the two cases apart.
    return {};
}

// Day codes of the calendar: every competition id and "k", the season's last day.
inline std::vector<std::string> dayCodes() {
    // Builds a std::string from each id, so the returned list owns its text and can be changed by
    // the caller without affecting the constexpr table.
    std::vector<std::string> codes(kCompetitionIds.begin(), kCompetitionIds.end());
    // Appended after the copied ids, so the list is one longer than kCompetitionIds and "k" is its
    // last element. Through the row "program_cup_{day}" this produces the picture "program_cup_k".
    codes.push_back("k");
    // A fresh vector is built on every call; a caller that needs the codes repeatedly should keep
    // the result.
    return codes;
}

// The main game screen's left menu, top to bottom.
inline constexpr const char* kLeftMenuIcons[] = {"my",      "other",    "recent",    "career", "program",
                                                 "find",    "market",   "shortlist", "league", "cup",
                                                 "country", "friendly", "coeff"};

// The hall of fame's trophies besides the club competitions: first-division titles, national
// cups, pre-season tournaments and the national-team tournaments.
inline constexpr const char* kTrophyIds[] = {"l", "n", "p", "wc", "euro", "jeuro", "ca"};

// Organisers (confederations and the world body): qualification logos and backgrounds.
inline constexpr const char* kOrganisers[] = {"uefa", "conmebol", "concacaf", "afc", "caf", "ofc", "fifa"};

// Caption kinds of the pitch animation (large caption icon, small panel icon and panel background).
inline constexpr const char* kCaptionKinds[] = {"gol", "penalty", "faul", "yellow", "yellowred",
                                                "red", "injury",  "on",   "off"};

using K = ArtKind;

// clang-format off
inline constexpr ArtworkName kArtworkNames[] = {
    // Package basics
    {"empty",               K::Png,    1,   1, "placeholder for any missing picture (1 pixel, transparent)"},
    {"default",             K::Jpg, 1280, 720, "fallback background for every unknown background name"},
    {"dialog_info",         K::Png,   60,  60, "message box icon: information"},
    {"dialog_query",        K::Png,   60,  60, "message box icon: question"},
    {"znak_22",             K::Png,   22,  22, "placeholder crest, 22 pixels"},
    {"znak_50",             K::Png,   50,  50, "placeholder crest, 50 pixels"},
    {"znak_135",            K::Png,  135, 135, "placeholder crest, 135 pixels"},
    {"panel",               K::Png,   32,  32, "translucent overlay stretched behind grids and info blocks"},
    {"panelderby",          K::Png,   32,  32, "translucent red overlay for the derby look"},
    // Player state
    {"ico_forma_%d",        K::Png,   14,  14, "form arrow: 1 best .. 5 worst", 1, 5},
    {"ico_battery_%d",      K::Png,   28,  13, "condition battery: 100, 75, 50, 25", 25, 100, 25},
    {"injury",              K::Png,   13,  13, "squad status: injured"},
    {"distanc",             K::Png,   13,  13, "squad status: suspended"},
    {"host_in",             K::Png,   13,  13, "squad status: loaned in"},
    {"host_out",            K::Png,   13,  13, "squad status: loaned out"},
    {"dorost",              K::Png,   13,  13, "squad status: youth player"},
    {"dorost_end",          K::Png,   13,  13, "squad status: youth player's last match"},
    {"kontrakt",            K::Png,   13,  13, "squad status: contract ends"},
    {"zluta",               K::Png,   13,  13, "squad status: one yellow card from a ban"},
    {"shortlist",           K::Png,   13,  13, "squad status: on the shortlist"},
    {"market",              K::Png,   13,  13, "squad status: on the transfer list"},
    {"transfer",            K::Png,   13,  13, "squad status: a club negotiates for him"},
    {"ico_znamka_%d",       K::Png,   20,  20, "match grade 1..10", 1, 10},
    // Player card and transfers overview
    {"player",              K::Jpg,  840, 544, "player card background without a photo"},
    {"player_overlay",      K::Png,  840, 544, "player card frame drawn over a photo"},
    {"player_close",        K::Png,   30,  30, "player card close picture"},
    {"goldenball",          K::Png,   30,  30, "player card: one golden ball won"},
    {"obchody",             K::Jpg, 1280, 720, "transfers overview background"},
    {"post_B",              K::Png,   20,  20, "position badge: goalkeeper"},
    {"post_O",              K::Png,   20,  20, "position badge: defender"},
    {"post_Z",              K::Png,   20,  20, "position badge: midfielder"},
    {"post_U",              K::Png,   20,  20, "position badge: forward"},
    // Wait screen and dialogs
    {"wait_short",          K::Jpg, 1280, 720, "short wait background"},
    {"wait_save",           K::Jpg, 1280, 720, "saving background"},
    {"wait_long_%d",        K::Jpg, 1280, 720, "long wait backgrounds", 1, 14},
    {"wait_long_lipovec",   K::Jpg, 1280, 720, "long wait background of the Lipovec career"},
    {"dialog",              K::Jpg, 1280, 720, "dialog background (cropped to the dialog)"},
    {"goldenball_dialog",   K::Jpg, 1280, 720, "golden ball dialog background"},
    {"main%d",              K::Jpg, 1280, 720, "main game screen backgrounds", 1, 11},
    // Title screen
    {"start",               K::Jpg, 1280, 720, "title screen background"},
    {"logo",                K::Png,  313, 299, "game logo"},
    {"but_nova_hra",        K::Png,  219, 190, "title menu: new game (hover picture)"},
    {"but_nahrat",          K::Png,  219, 190, "title menu: load game"},
    {"but_scenare",         K::Png,  219, 190, "title menu: scenarios"},
    {"but_o_kvr",           K::Png,  219, 190, "title menu: about"},
    {"but_ukoncit",         K::Png,  219, 190, "title menu: exit"},
    {"startmap",            K::Png,  780, 665, "hidden menu map: red 0 exit, 50 new, 100 load, 150 scenarios, 200 about, 255 none"},
    {"fb",                  K::Png,   34,  34, "link icon: social page"},
    {"youtube",             K::Png,   34,  34, "link icon: videos"},
    {"twitter",             K::Png,   34,  34, "link icon: short messages"},
    {"discord",             K::Png,   34,  34, "link icon: discussion server"},
    // Match screen
    {"match",               K::Jpg, 1280, 720, "match screen background"},
    {"derby",               K::Jpg, 1280, 720, "match screen background in a derby"},
    {"casomira",            K::Png,   19,  23, "stopwatch"},
    {"skore_%d",            K::Png,  148, 135, "score digits", 0, 30},
    {"d_skore_%d",          K::Png,  148, 135, "score digits, derby look", 0, 30},
    {"odv_skore_%d",        K::Png,   33,  30, "aggregate score of a second leg", 0, 60},
    {"mic",                 K::Png,   16,  16, "event line: goal"},
    {"zkarta",              K::Png,   16,  16, "event line: yellow card"},
    {"ckarta",              K::Png,   16,  16, "event line: red card"},
    {"zckarta",             K::Png,   16,  16, "event line: second yellow"},
    {"zraneni",             K::Png,   16,  16, "event line: injury"},
    {"default_stadium",     K::Png,  284, 222, "stadium picture when none exists"},
    {"mot_{cup}",           K::Jpg,  284, 222, "competition motif in place of a stadium"},
    // Pitch animation
    {"hriste",              K::Png,  670, 448, "attacked half of the pitch, goal on the left"},
    {"goalie",              K::Png,   60,  60, "goalkeeper shirt"},
    {"ball",                K::Png,   12,  12, "ball"},
    {"match_roh",           K::Png,   84,  40, "corner flag; pole foot at (42, 20)"},
    {"net",                 K::Png,   20,  60, "goal net"},
    {"ico_big_{ev}",        K::Png,   44,  44, "large pitch caption icon"},
    {"ico_{ev}",            K::Png,   22,  22, "small caption panel icon"},
    {"{ev}",                K::Jpg,  284, 222, "small caption panel background (on/off use onoff)"},
    {"onoff",               K::Jpg,  284, 222, "substitution caption panel background"},
    // Round results
    {"matches_{cup}",       K::Jpg, 1280, 720, "round results background of a competition"},
    {"matches_{org}",       K::Jpg, 1280, 720, "round results background of a qualification"},
    {"ico_league",          K::Png,   50,  50, "league logo fallback"},
    {"ico_cup",             K::Png,   50,  50, "national cup logo fallback"},
    {"ico_friendly",        K::Png,   50,  50, "friendly logo"},
    {"reg_{org}",           K::Png,   50,  50, "organiser logo"},
    {"{cup}_50",            K::Png,   50,  50, "competition logo"},
    {"ico_uroven_%d",       K::Png,   40,  40, "division level badge", 1, 6},
    {"ico_uroven_%d_small", K::Png,   18,  18, "division level badge, small: fits list rows of 20", 1, 6},
    {"skore_50_%d",         K::Png,   44,  50, "result digits, large rows", 0, 30},
    {"skore_30_%d",         K::Png,   26,  30, "result digits, small rows", 0, 30},
    {"tv_50",               K::Png,   50,  50, "watched live, large rows"},
    {"tv_30",               K::Png,   30,  30, "watched live, small rows"},
    // Formation board, tactics and interaction screens
    {"travnik",             K::Jpg,  560, 500, "formation board grass"},
    {"travnik_big_4x",      K::Jpg, 3464, 2400, "interaction pitch at four times its size"},
    {"interakce",           K::Jpg, 1280, 720, "interaction screen background"},
    {"taktika",             K::Jpg, 1280, 720, "tactics screen background"},
    {"dres-povoleny",       K::Png,   84,  92, "glow behind an allowed shirt"},
    {"dres-nepovoleny",     K::Png,   60,  60, "shirt that may not be used"},
    {"form_captain",        K::Png,   16,  16, "board: captain"},
    {"form_injury",         K::Png,   16,  16, "board: injured"},
    {"form_zk",             K::Png,   12,  16, "board: booked"},
    {"form_ck",             K::Png,   12,  16, "board: sent off"},
    {"form_ck_zk",          K::Png,   16,  16, "board: booked and sent off"},
    {"exekutori-taktika",   K::Png,   53, 312, "panel behind the set-piece icons"},
    {"exec_captain",        K::Png,   32,  32, "captain armband"},
    {"exec_corner",         K::Png,   32,  32, "corner taker"},
    {"exec_freekick",       K::Png,   32,  32, "free-kick taker"},
    {"exec_penalty",        K::Png,   32,  32, "penalty taker"},
    {"auto",                K::Png,   32,  32, "choose takers automatically"},
    {"auto_over",           K::Png,   32,  32, "choose takers automatically, hovered"},
    {"interakce",           K::Png,   64,  64, "open the interaction screen"},
    {"interakce_over",      K::Png,   64,  64, "open the interaction screen, hovered"},
    // Team and line-up screen
    {"team",                K::Jpg, 1280, 720, "team and line-up screen background"},
    {"exekutori-sestava",   K::Png,  456,  46, "panel behind the four set-piece icons of the line-up"},
    {"lock",                K::Png,   14,  16, "amount paid out at the end of the season"},
    {"btym",                K::Png,   40,  20, "reserve team badge"},
    // Squad screens: stadium dialog, nomination, player search, recently viewed teams
    {"stadion",             K::Jpg,  765, 440, "stadium dialog background"},
    {"nominace",            K::Jpg, 1280, 720, "national-team nomination background"},
    {"search",              K::Jpg, 1280, 720, "player search background"},
    {"recent",              K::Jpg, 1280, 720, "recently viewed teams background"},
    {"ico_search",          K::Png,   50,  50, "player search title icon"},
    {"ico_market",          K::Png,   50,  50, "market list title icon"},
    {"ico_shortlist",       K::Png,   50,  50, "watched players title icon"},
    {"ico_recent",          K::Png,   50,  50, "recently viewed teams title icon"},
    {"slot_a_active",       K::Png,   26,  26, "saved line-up A: held"},
    {"slot_a_inactive",     K::Png,   26,  26, "saved line-up A: empty"},
    {"slot_a_nahrat",       K::Png,   26,  26, "saved line-up A: load, hovered"},
    {"slot_a_ulozit",       K::Png,   26,  26, "saved line-up A: save, hovered"},
    {"slot_b_active",       K::Png,   26,  26, "saved line-up B: held"},
    {"slot_b_inactive",     K::Png,   26,  26, "saved line-up B: empty"},
    {"slot_b_nahrat",       K::Png,   26,  26, "saved line-up B: load, hovered"},
    {"slot_b_ulozit",       K::Png,   26,  26, "saved line-up B: save, hovered"},
    {"slot_c_active",       K::Png,   26,  26, "saved line-up C: held"},
    {"slot_c_inactive",     K::Png,   26,  26, "saved line-up C: empty"},
    {"slot_c_nahrat",       K::Png,   26,  26, "saved line-up C: load, hovered"},
    {"slot_c_ulozit",       K::Png,   26,  26, "saved line-up C: save, hovered"},
    {"slot_close",          K::Png,   12,  12, "saved line-up: delete"},
    {"slot_overwrite",      K::Png,   12,  12, "saved line-up: overwrite"},
    // Main game screen
    {"but_continue",        K::Gif,  200,  38, "animated continue button"},
    {"main",                K::Jpg, 1280, 720, "main game screen background until the day picks one"},
    {"ico_left_{left}",     K::Png,   25,  25, "left menu icon"},
    {"ico_top_save",        K::Png,   25,  25, "top bar: save"},
    {"ico_top_quit",        K::Png,   25,  25, "top bar: quit"},
    {"ico_top_kamera",      K::Png,   25,  25, "top bar: scenario detail"},
    {"search_bar",          K::Png,  240,  30, "search box background"},
    {"news_close",          K::Png,   14,  14, "news panel: delete one item"},
    {"view",                K::Png,   16,  16, "programme: the day is watched"},
    {"view_off",            K::Png,   16,  16, "programme: the day is not watched"},
    {"program_cup_{day}",   K::Png,   25,  25, "programme: competition of a calendar day"},
    {"ico_{club}",          K::Png,   40,  40, "main screen: club competition icon"},
    {"ico_{club}_over",     K::Png,   40,  40, "main screen: club competition icon, hovered"},
    // Country picker and club chooser
    {"reg_{org}",           K::Jpg, 1280, 720, "confederation background"},
    {"reg_{org}_170",       K::Png,  170, 170, "confederation emblem"},
    // Credits and history screen
    {"credits",             K::Jpg, 1280, 720, "credits and history screen background"},
    {"ico_credits",         K::Png,   50,  50, "credits and history screen logo"},
    // Career history
    {"kariera",             K::Jpg, 1280, 720, "career overview background"},
    {"kariera_%d",          K::Jpg, 1280, 720, "season report by rating (0 the running season)", 0, 5},
    {"kariera_%d_team",     K::Jpg, 1280, 720, "season trades by rating (0 the running season)", 0, 5},
    {"zlatymic",            K::Jpg, 1280, 720, "golden-ball winners background"},
    {"ico_career",          K::Png,   50,  50, "career screens' title icon"},
    // Scenarios
    {"scenario",            K::Jpg, 1280, 720, "scenario list and detail background"},
    {"ico_kamera",          K::Png,   50,  50, "scenario screens' title icon"},
    {"scenar_completed",    K::Png,  280, 160, "finished scenario mark over its picture"},
    {"scenar_goal_complete",   K::Png, 20, 20, "scenario goal met"},
    {"scenar_goal_failed",     K::Png, 20, 20, "scenario goal missed"},
    {"scenar_goal_incomplete", K::Png, 20, 20, "scenario goal open"},
    {"ico_goldenball",      K::Png,   50,  50, "golden-ball screen's title icon"},
    {"korunka",             K::Png,   20,  20, "career overview: a first-division champion"},
    {"promotion",           K::Png,   20,  20, "promotion mark"},
    {"relegation",          K::Png,   20,  20, "relegation mark"},
    {"ico_tecka_zelena",    K::Png,    5,   5, "position graph: first place"},
    {"ico_tecka_zluta",     K::Png,    5,   5, "position graph: any other place"},
    {"ico_like",            K::Png,   20,  20, "season record: biggest win"},
    {"ico_dislike",         K::Png,   20,  20, "season record: biggest defeat"},
    {"ico_mice",            K::Png,   20,  20, "season record: most goals"},
    {"ico_divak",           K::Png,   20,  20, "season record: highest attendance"},
    {"ico_karty",           K::Png,   20,  20, "season record: most cards"},
    {"ico_zkarta",          K::Png,   16,  22, "season record: yellow cards"},
    {"ico_ckarta",          K::Png,   16,  22, "season record: red cards"},
    {"ico_mic",             K::Png,   20,  20, "best player: top scorer"},
    {"ico_znamka",          K::Png,   20,  20, "best player: best average mark"},
    {"ico_rukavice",        K::Png,   20,  20, "best player: goalkeeper"},
    {"ico_kosik",           K::Png,   20,  20, "best player: purchase"},
    {"ico_mesec",           K::Png,   20,  20, "best player: sale"},
    {"skore_24_%d",         K::Png,   24,  24, "score digits of the season records", 0, 30},
    {"tr_{trophy}",         K::Png,  180, 243, "hall of fame: trophy not won"},
    // Competition screens
    {"cup_{cup}",           K::Jpg, 1280, 720, "competition viewer background"},
    {"cup_{org}",           K::Jpg, 1280, 720, "competition viewer background of a qualification"},
    {"tabulky",             K::Jpg, 1280, 720, "final tables background"},
    {"program",             K::Jpg, 1280, 720, "season programme background"},
    {"coeff",               K::Jpg, 1280, 720, "coefficient screens' background"},
    {"{cup}_20",            K::Png,   20,  20, "competition mark in the tables"},
    {"promotion_extra",     K::Png,   20,  20, "mark of a place leading past the next stage"},
    {"offer",               K::Png,   20,  20, "final tables: a club interested in the user"},
    {"ico_forma_0",         K::Png,   14,  14, "coefficient table: no previous rank"},
    {"ico_program",         K::Png,   50,  50, "season programme's title icon"},
    {"ico_program_settings", K::Png,  25,  25, "main screen: programme settings"},
    {"tr_{trophy}_on",      K::Png,  180, 243, "hall of fame: trophy won"},
};
// clang-format on

// Loose files under the graphics folder "update/grafika/". CODE is a country code as the countries file
// spells it (upper case), code the same in lower case, key a team key, regio the picture key of a
// regional or extra team's name ("regio_" + plain lower-case name), n a digit 0..9.
struct LooseFolder {
    // A path template relative to the graphics folder. The variable parts are ordinary words
    // inside the text (CODE, key, n, <id>), not the brace placeholders of kArtworkNames, so
    // expandArtworkNames() could not fill them in.
    const char* path;
    // Repeats what the extension in path already says, so the two must be changed together: a
    // ".jpg" path goes with Jpg and a ".png" path with Png.
    ArtKind kind;
    // The real size in pixels, to be used instead of the number in the folder name, which does not
    // have one fixed meaning: "vlajky10" holds flags of 15 by 10, named by height, while
    // "vlajky123" holds flags of 123 by 82, named by width.
    int width, height;
    // Besides explaining the row, this may carry the only mention of a second path form, such as
    // "also regio" or "also asoc50/code.png". Code that walks path alone sees just the first form.
    const char* description;
};

// clang-format off
inline constexpr LooseFolder kLooseFolders[] = {
    {"znaky22/CODE/key.png",       K::Png,  22,  22, "club crest (also regio)"},
    {"znaky50/CODE/key.png",       K::Png,  50,  50, "club crest (also regio)"},
    {"znaky135/CODE/key.png",      K::Png, 135, 135, "club crest (also regio)"},
    {"dresy18/CODE/key.png",       K::Png,  18,  18, "club shirt (also regio)"},
    {"dresy60/CODE/key.png",       K::Png,  60,  60, "club shirt (also regio)"},
    {"dresy18/default/n.png",      K::Png,  18,  18, "default shirts by team id mod 10"},
    {"dresy60/default/n.png",      K::Png,  60,  60, "default shirts by team id mod 10"},
    {"dresy60/repre/code.png",     K::Png,  60,  60, "national team shirt"},
    {"dresy60/repre/zim.png",      K::Png,  60,  60, "alternative shirt for a colour clash"},
    {"dresy60/repre/fij.png",      K::Png,  60,  60, "alternative shirt when the home kit has yellow"},
    {"stadiony/CODE/key.jpg",      K::Jpg, 284, 222, "club stadium (also regio)"},
    {"repstadiony/CODE.jpg",       K::Jpg, 284, 222, "national stadium"},
    {"vlajky10/CODE.png",          K::Png,  15,  10, "flag, 10 pixels high"},
    {"vlajky14/CODE.png",          K::Png,  21,  14, "flag, 14 pixels high"},
    {"vlajky24/CODE.png",          K::Png,  36,  24, "flag, 24 pixels high"},
    {"vlajky123/CODE.png",         K::Png, 123,  82, "flag, 123 pixels wide"},
    {"asoc50/CODE.png",            K::Png,  50,  50, "association crest (also asoc50/code.png)"},
    {"narodni/code/<league>.png",  K::Png,  50,  50, "league logo"},
    {"narodni/code/codepohar.png", K::Png,  50,  50, "national cup logo"},
    {"cup20/<id>.png",             K::Png,  20,  20, "competition icon"},
    {"repmots/CODE.jpg",           K::Jpg, 271, 200, "national team photo"},
};
// clang-format on

// One expanded name of the artwork table.
struct ArtworkItem {
    // Keeps the upper-case letters of the pattern. Lower-casing happens only in
    // packageEntryName(), so this text and the package entry can differ in case.
    std::string name;  // as the code asks for it, e.g. "post_B", "ico_forma_3"
    // Needed together with name to identify a picture, because equal names of different kinds
    // occur in the list, for example "injury" as a Png status icon and as a Jpg caption
    // background.
    ArtKind kind;
    int width, height;
    // The same for all items that came from one row, so it can be used to group them: the five
    // form arrows all carry "ico_forma_%d" while their names run from "ico_forma_1" to
    // "ico_forma_5".
    std::string pattern;  // the table row's pattern
    // Always text, also for numbers: "ico_battery_75" has the param "75". It is empty for a row
    // without a placeholder.
    std::string param;    // what replaced its placeholder
    std::string description;
};

// Returns the items in table order, and within a row in the order of its range or id list. Each
// row goes through exactly one branch, the first whose placeholder it contains, so a pattern with
// two different placeholders would have one filled and the other left in the name as literal text.
// Duplicates are neither looked for nor removed.
inline std::vector<ArtworkItem> expandArtworkNames() {
    // Takes s by value and edits that copy, so the row's pattern stays intact for the next number
    // or id. Only the first occurrence is replaced; a pattern that repeated its placeholder would
    // keep the second one.
    auto replaceFirst = [](std::string s, const std::string& what, const std::string& with) {
        const size_t p = s.find(what);
        // The test matters because std::string::replace throws std::out_of_range for the position
        // npos. When the text is not found, the string comes back unchanged.
        if (p != std::string::npos) s.replace(p, what.size(), with);
        return s;
    };
    std::vector<ArtworkItem> out;
    for (const ArtworkName& row : kArtworkNames) {
        // A std::string copy gives find() and, further down, a comparison with "{ev}" by content.
        // The copy lives for one pass of the loop, which is as long as the lambda below refers to
        // it.
        const std::string pat = row.pattern;
        // Every branch emits its items through this lambda, so size, kind, pattern and description
        // are always taken from the current row. It captures by reference and must not outlive the
        // loop pass.
        auto add = [&](const std::string& name, const std::string& param) {
            // The braces fill ArtworkItem by position. Several of its fields are strings, so
            // swapping two of them in the struct would still compile here and quietly exchange
            // their contents.
            out.push_back({name, row.kind, row.width, row.height, pat, param, row.description});
        };
        if (pat.find("%d") != std::string::npos) {
            // The upper end is reached only if the steps land on it: 25 to 100 by 25 gives 25, 50,
            // 75, 100, whereas an end of 90 would stop at 75. Raising the step to at least 1 keeps
            // a zero or negative step from looping without progress. If from is greater than to,
            // the row gives no items.
            for (int n = row.from; n <= row.to; n += std::max(1, row.step))
                add(replaceFirst(pat, "%d", std::to_string(n)), std::to_string(n));
        } else if (pat.find("{cup}") != std::string::npos) {
            // The id is inserted exactly as listed, wherever the placeholder stands: at the end in
            // "cup_{cup}", at the start in "{cup}_50". A new competition id thus adds one picture
            // for every "{cup}" row.
            for (const char* id : kCompetitionIds) add(replaceFirst(pat, "{cup}", id), id);
        } else if (pat.find("{org}") != std::string::npos) {
            // Seven organisers, so seven items per row; "reg_{org}_170" becomes "reg_uefa_170"
            // first and "reg_fifa_170" last.
            for (const char* id : kOrganisers) add(replaceFirst(pat, "{org}", id), id);
        } else if (pat.find("{club}") != std::string::npos) {
            // Uses the narrower list of club competitions. Normal and hovered icons are separate
            // rows, so both "ico_{club}" and "ico_{club}_over" run over the same ids and come out
            // in matching numbers.
            for (const char* id : kClubCompetitionIds) add(replaceFirst(pat, "{club}", id), id);
        } else if (pat.find("{day}") != std::string::npos) {
            // The vector returned by dayCodes() is a temporary; the range-for keeps it alive until
            // the loop ends, so the reference to each code stays valid.
            for (const std::string& code : dayCodes()) add(replaceFirst(pat, "{day}", code), code);
        } else if (pat.find("{left}") != std::string::npos) {
            // Gives thirteen icons, from "ico_left_my" to "ico_left_coeff". The prefix keeps them
            // apart from fixed rows such as "market" and "shortlist", which share the same words.
            for (const char* id : kLeftMenuIcons) add(replaceFirst(pat, "{left}", id), id);
        } else if (pat.find("{trophy}") != std::string::npos) {
            // This placeholder draws on two lists, and both loops are needed for a full set. The
            // seven general trophies come first, so "tr_{trophy}_on" starts with "tr_l_on".
            for (const char* id : kTrophyIds) add(replaceFirst(pat, "{trophy}", id), id);
            // Club competitions follow under their own ids. Nothing checks the two lists against
            // each other, so an id present in both would yield the same name twice.
            for (const char* id : kClubCompetitionIds) add(replaceFirst(pat, "{trophy}", id), id);
        } else if (pat.find("{ev}") != std::string::npos) {
            // The elements are turned into std::string so that the tests against "on" and "off"
            // compare text. With const char* they would compare pointers.
            for (const std::string id : kCaptionKinds) {
                // The substitution captions share the "onoff" panel background.
                if (pat == "{ev}" && (id == "on" || id == "off")) continue;
                // Two of the nine kinds are skipped for the bare "{ev}" pattern only, which leaves
                // seven backgrounds. "ico_{ev}" and "ico_big_{ev}" still expand to all nine,
                // including "ico_on" and "ico_big_off".
                add(replaceFirst(pat, "{ev}", id), id);
            }
        } else {
            // Fixed names pass through unchanged. A misspelt placeholder such as "{cups}" also
            // ends up here and would become a picture name with the braces still in it.
            add(pat, "");
        }
    }
    // The list is assembled anew on each call and handed over by value, so callers may sort or
    // filter it freely.
    return out;
}

// The package entry name: the lower-cased name plus ".png", ".jpg" or ".gif".
inline std::string packageEntryName(const ArtworkItem& item) {
    // Works on a copy, so item.name keeps the spelling the game code asks for.
    std::string s = item.name;
    // Converts only the letters A to Z, independent of the locale; digits, "_" and "-" stay as
    // they are. "post_B" becomes "post_b", since 'B' - 'A' + 'a' is 'b'. Two names of the same
    // kind that differed only in case would therefore collide on one package entry.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    // The extension is what separates items of equal name: the two "interakce" rows become
    // "interakce.jpg" and "interakce.png". It is added after the lower-casing, so it must be
    // written in lower case here.
    return s + (item.kind == ArtKind::Png ? ".png" : item.kind == ArtKind::Jpg ? ".jpg" : ".gif");
}

}  // namespace kvr::worldgen
