/*
 * Keeps one shared set of season steps, built on first use.
 */
#include "season/season_seams.h"

namespace kvr {

SeasonSeams& seasonSeams() {
    static SeasonSeams seams;
    return seams;
}

}  // namespace kvr
