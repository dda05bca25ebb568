#pragma once
// Players for tests: a named player with a position letter and both skills, in form and fit.
#include <string>

#include "world/records.h"

namespace kvr::test {

inline Thrac makePlayer(const std::string& name, const char* position, int fs, int ts, int age = 25) {
    Thrac p;
    p.name = name;
    p.position = position;
    p.nation = "CZE";
    p.fs = static_cast<int8_t>(fs);
    p.ts = static_cast<int8_t>(ts);
    p.age = static_cast<int8_t>(age);
    p.form = 10;
    p.condition = 100.0;
    p.value = 100000;
    return p;
}

}  // namespace kvr::test
