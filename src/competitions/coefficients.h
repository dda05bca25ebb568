#pragma once
// Coefficient points of the continental club competitions, in thousandths, computed from the played
// fixtures whenever asked (TCup::addClubCoefficientPoints, TCup::collectCountryCoefficients).
#include <cstdint>
#include <vector>

#include "world/records.h"

namespace kvr {

struct TCoeffInfo {
    std::vector<int32_t> countryPoints;       // per country index
    std::vector<TIntegerArray> countryClubs;  // per country index: its clubs in the competition, once each
    std::vector<int32_t> rankPlaces;          // entry r - 1: the places of coefficient rank r
};

}  // namespace kvr
