#pragma once
// The saved fields that play derives from other saved fields, in one list: each with what play makes
// it from, how a load holds it and which routine of play keeps it (compared with what it derives from, or
// held to what play can give where the inputs are gone). A derived field the load took on trust would carry a
// value play never makes into the seasons after it: a club competition won by a national team becomes the
// next season's holder, and every later save is refused.
#include <optional>
#include <vector>

#include "mainscreen/saved_game.h"

namespace kvr {

struct World;

struct DerivedField {
    const char* field;        // the saved field
    const char* derivedFrom;  // what play makes it from
    const char* held;         // how the load holds it
    const char* keeper;       // the play routine that keeps it when its inputs change
    // The first value of the field the load refuses; nullptr where another check holds the field
    // (named in `held`) or play recomputes it before reading it.
    std::optional<SavedGameProblem> (*problem)(const World& w);
};

// Every derived field of the saved game.
const std::vector<DerivedField>& derivedFields();

// The first derived field of a loaded game that is not what it derives from.
std::optional<SavedGameProblem> derivedFieldProblem(const World& w);

}  // namespace kvr
