#pragma once
// The one list of competition ids of the sample world: the definitions, the competition icons and
// the season template's day codes all take their ids from here.
#include <array>
#include <cstddef>

namespace kvr::worldgen {

// Competitions the game builds in code: the league, the national cup, the pre-season tournament and
// the national-team friendly league.
inline constexpr std::array<const char*, 4> kBuiltInCompetitionIds = {"l", "n", "p", "r"};
// "update/data/cups.kvr", in this order.
inline constexpr std::array<const char*, 7> kClubCompetitionIds = {"chl", "eul", "ecl", "esu",
                                                                   "cli", "rsu", "cwc"};
// "update/repre/cups.kvr", in this order.
inline constexpr std::array<const char*, 12> kNationalCompetitionIds = {
    "euro", "qeuro", "jeuro", "qjeuro", "wc", "qeu", "qsa", "qna", "qaf", "qas", "qoc", "ca"};

template <size_t A, size_t B, size_t C>
constexpr std::array<const char*, A + B + C> joinIds(const std::array<const char*, A>& a,
                                                     const std::array<const char*, B>& b,
                                                     const std::array<const char*, C>& c) {
    std::array<const char*, A + B + C> all{};
    size_t n = 0;
    for (const char* id : a) all[n++] = id;
    for (const char* id : b) all[n++] = id;
    for (const char* id : c) all[n++] = id;
    return all;
}

inline constexpr auto kAllCompetitionIds =
    joinIds(kBuiltInCompetitionIds, kClubCompetitionIds, kNationalCompetitionIds);

}  // namespace kvr::worldgen
