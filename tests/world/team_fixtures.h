/*
 * Compares and fills records field by field with two overload sets, same() and fill(), applied
 * through the shared field-list macros. diffPlayers and diffTeams return the names of the fields
 * that differ, while filledPlayer and filledTeam build records from running seeds. A field added
 * to a list is thus compared and filled together, but a field of a new type needs an overload in
 * both sets. Those overloads must stand above the vector and array templates, which look them up
 * for their elements.
 */
#pragma once
// Test support: field-by-field comparison and filling of team and player records, so that tests
// can say exactly which fields an operation keeps and which it changes. The field lists live in
// support/record_fields.h.
#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "support/record_fields.h"
#include "world/records.h"

namespace kvr::test {

// --- equality of field values ---
template <typename T>
requires std::is_arithmetic_v<T>
bool same(T a, T b) {
    // Exact comparison, for floating-point fields too: there is no tolerance, and a NaN differs
    // even from itself.
    return a == b;
}
template <size_t N>
bool same(const Text<N>& a, const Text<N>& b) {
    return a == b;
}
// The members of this and the following row types are listed by hand, not through a field list, so
// a new member goes unnoticed until it is added here.
inline bool same(const TCareerRow& a, const TCareerRow& b) {
    return a.club == b.club && a.fs == b.fs && a.ts == b.ts && a.matches == b.matches && a.goals == b.goals &&
           a.gradeSum == b.gradeSum;
}
inline bool same(const TPlannedChange& a, const TPlannedChange& b) {
    return a.round == b.round && a.isFs == b.isFs;
}
inline bool same(const PurchaseSlot& a, const PurchaseSlot& b) {
    return a.club == b.club && a.league == b.league && a.price == b.price && a.state == b.state &&
           a.player == b.player && a.waited == b.waited && a.contractYears == b.contractYears &&
           a.contractSalary == b.contractSalary;
}
inline bool same(const SwapSlot& a, const SwapSlot& b) {
    return a.club == b.club && a.league == b.league && a.ownerPays == b.ownerPays &&
           a.partnerPays == b.partnerPays && a.state == b.state && a.ownPlayer == b.ownPlayer &&
           a.partnerPlayer == b.partnerPlayer && a.waited == b.waited &&
           a.ownContractYears == b.ownContractYears && a.ownContractSalary == b.ownContractSalary &&
           a.partnerContractYears == b.partnerContractYears &&
           a.partnerContractSalary == b.partnerContractSalary;
}
inline bool same(const TTransferRecord& a, const TTransferRecord& b) {
    return a.playerName == b.playerName && a.age == b.age && a.otherTeamId == b.otherTeamId && a.fee == b.fee;
}
template <typename T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
    // Checked first so that the loop never indexes past the end of b.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}
// Stands after the vector overload, so an array of vectors works. A vector of arrays would not
// find this one, since argument-dependent lookup does not search kvr::test.
template <typename T, size_t N>
bool same(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (size_t i = 0; i < N; ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

// Names of the player fields that differ.
inline std::vector<std::string> diffPlayers(const Thrac& a, const Thrac& b) {
    std::vector<std::string> out;
// #f turns the field name itself into the reported text. The macro is undefined after use because
// diffTeams defines its own under the same name.
#define KVR_DIFF(f) \
    if (!same(a.f, b.f)) out.push_back(#f);
    KVR_PLAYER_FIELDS(KVR_DIFF)
#undef KVR_DIFF
    return out;
}

// Names of the team fields that differ; player fields as "players[slot].field".
inline std::vector<std::string> diffTeams(const Ttym& a, const Ttym& b) {
    // An empty result means that no listed field differs. Slot 0 is compared as well, and a
    // changed age in slot 3 is reported as "players[3].age".
    std::vector<std::string> out;
#define KVR_DIFF(f) \
    if (!same(a.f, b.f)) out.push_back(#f);
    KVR_TEAM_FIELDS(KVR_DIFF)
#undef KVR_DIFF
    for (size_t s = 0; s < a.players.size(); ++s)
        for (const std::string& f : diffPlayers(a.players[s], b.players[s]))
            out.push_back("players[" + std::to_string(s) + "]." + f);
    return out;
}

// --- filling every field with a value that differs from the empty record ---
template <typename T>
requires std::is_arithmetic_v<T>
void fill(T& v, int seed) {
    // A bool gets true because a seeded value could not guarantee a change from false. For seeds
    // from 0 up, other types get 3 to 92, never zero and small enough for int8_t: seed 89 gives
    // 92, seed 90 gives 3 again.
    if constexpr (std::is_same_v<T, bool>)
        v = true;
    else
        v = T(seed % 90 + 3);
}
template <size_t N>
void fill(Text<N>& t, int seed) {
    // A one-character field has no room for "t" and a number, so it gets the same letter for every
    // seed.
    t = N == 1 ? std::string("Z") : "t" + std::to_string(seed);
}
inline void fill(TCareerRow& r, int seed) {
    r.club = "Club " + std::to_string(seed);
    r.fs = int8_t(seed % 40 + 1);
    r.ts = int8_t(seed % 30 + 2);
    r.matches = int8_t(seed % 34 + 1);
    r.goals = seed * 3;
    r.gradeSum = seed * 7;
}
// An odd seed leaves isFs false. A filled vector uses two consecutive seeds, so one of its two
// elements has it set.
inline void fill(TPlannedChange& c, int seed) {
    c.round = int8_t(seed % 30 + 1);
    c.isFs = seed % 2 == 0;
}
// Only club, price, player and salary follow the seed; the other members are the same in every
// filled slot and cannot tell two of them apart.
inline void fill(PurchaseSlot& s, int seed) {
    s.club = "Buyer " + std::to_string(seed);
    s.league = "*";
    s.price = seed * 1000;
    s.state = 2;
    s.player = "Jan ,Kupec" + std::to_string(seed);
    s.waited = 1;
    s.contractYears = 3;
    s.contractSalary = seed * 10;
}
inline void fill(SwapSlot& s, int seed) {
    s.club = "Swap " + std::to_string(seed);
    s.league = "abc1";
    s.ownerPays = seed;
    s.partnerPays = seed + 1;
    s.state = 1;
    s.ownPlayer = "A ,B";
    s.partnerPlayer = "C ,D";
    s.waited = 1;
    s.ownContractYears = 2;
    s.ownContractSalary = 3;
    s.partnerContractYears = 4;
    s.partnerContractSalary = seed;
}
// Aggregate assignment, so the values must follow the member order: name, age, other team, fee.
inline void fill(TTransferRecord& r, int seed) {
    r = {"P ,Q" + std::to_string(seed), 25, seed, seed * 100};
}
template <typename T>
void fill(std::vector<T>& v, int seed) {
    // Two elements with different seeds, so that a lost, added or swapped element shows.
    v.resize(2);
    fill(v[0], seed);
    fill(v[1], seed + 1);
}
template <typename T, size_t N>
void fill(std::array<T, N>& a, int seed) {
    for (size_t i = 0; i < N; ++i) fill(a[i], seed + int(i));
}

// Each player has his own block of 64 seeds: player 1 starts at 65, player 2 at 129. Number fields
// repeat every 90 seeds, and 64 × d is a multiple of 90 only from d = 45, so a seeded number
// differs between any two of the 30 slots.
inline Thrac filledPlayer(int seed) {
    Thrac p;
    int k = seed * 64;
#define KVR_FILL(f) fill(p.f, ++k);
    KVR_PLAYER_FIELDS(KVR_FILL)
#undef KVR_FILL
    p.name = "Hrac ,Cislo" + std::to_string(seed);
    // These fixed values come after the macro so that they replace the generic ones, which would
    // give a name such as "t70" without the " ," between its parts.
    p.position = "O";
    p.condition = 61.5;
    return p;
}

// A team with every field and all 30 player slots set.
inline Ttym filledTeam() {
    Ttym t;
    int k = 0;
#define KVR_FILL(f) fill(t.f, ++k);
    KVR_TEAM_FIELDS(KVR_FILL)
#undef KVR_FILL
    t.key = "filled";
    // Set after the generic fill for the same reason as in filledPlayer. The loop below starts at
    // 1 and does not fill slot 0.
    t.style = "p";
    for (int s = 1; s <= kSquadSize; ++s) t.players[size_t(s)] = filledPlayer(s);
    return t;
}

}  // namespace kvr::test
