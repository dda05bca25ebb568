/*
 * Maps the numbers 0 to 5 to the statistics lists of TCupData and raises an error otherwise.
 */
#include "world/competition.h"

#include "core/error.h"

namespace kvr {

TBestArray& TCupData::bestLists(int i) {
    // Removing const is allowed here because this overload runs on a non-const object.
    return const_cast<TBestArray&>(static_cast<const TCupData&>(*this).bestLists(i));
}

const TBestArray& TCupData::bestLists(int i) const {
    switch (i) {
        case 0:
            return scorers;
        case 1:
            return goalkeepers;
        case 2:
            return marks;
        case 3:
            return attendances;
        case 4:
            return allStarKeepers;
        case 5:
            return allStarPlayers;
    }
    raise("Index overflow index: %d, size: %d", i, 6);
}

}  // namespace kvr
