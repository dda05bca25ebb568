#pragma once
// The text of the game's error a call raises, for comparing messages.
#include <string>

#include "core/error.h"

namespace kvr::test {

// What the call raised as kvr::Error, or "(no error)" when it returned normally. Other exceptions
// pass through and fail the test.
template <typename F>
std::string errorText(F&& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace kvr::test
