/*
 * Remembers, per league and place, a pointer into the team store and looks the key up again only
 * when the remembered entry does not match.
 */
#include "world/league_store_cache.h"

namespace kvr {

decltype(World::teamStore)::value_type* storedLeagueEntry(World& w, int32_t l, size_t c,
                                                          const std::string& key) {
    World::LeagueStoreCache& cache = w.leagueStoreCache;
    // Comes before any entry is read, since a removal could leave remembered pointers dangling;
    // both counters must match for them to be kept.
    if (cache.removals != w.teamStoreRemovals || cache.storeSize != w.teamStore.size()) {
        cache.entries.clear();
        cache.removals = w.teamStoreRemovals;
        cache.storeSize = w.teamStore.size();
    }
    if (l < 0) return nullptr;
    if (cache.entries.size() <= size_t(l)) cache.entries.resize(size_t(l) + 1);
    auto& row = cache.entries[size_t(l)];
    if (row.size() <= c) row.resize(c + 1, nullptr);
    auto*& entry = row[c];
    if (entry && entry->first == key) return entry;
    const auto it = w.teamStore.find(key);
    entry = it == w.teamStore.end() ? nullptr : &*it;
    return entry;
}

}  // namespace kvr
