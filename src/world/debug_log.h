#pragma once
// The developer log: one line of items on the error output, written only in developer mode with
// logging switched on.
#include <string>
#include <vector>

namespace kvr {

struct DebugLogSwitch {
    bool developerMode = false;
    bool consoleLog = false;
};

// The process-wide switch; the options and the command line set it.
DebugLogSwitch& debugLogSwitch();

// Each item is followed by ", ", or by a single blank when its next-to-last character is ":"
// (labels such as "Origin change: "); the line ends after the last item.
void debugLog(const std::vector<std::string>& items);

}  // namespace kvr
