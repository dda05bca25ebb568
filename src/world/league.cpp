#include "world/league.h"

namespace kvr {

int8_t leagueCycles(int32_t clubCount) {
    return clubCount > 12 ? 2 : 4;
}

}  // namespace kvr
