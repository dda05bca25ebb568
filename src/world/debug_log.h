#pragma once
// The developer log: one line of items on the error output, written only when the world's
// developerMode and consoleLog are both set.
#include <string>
#include <vector>

namespace kvr {

// Each item is followed by ", ", or by a single blank when its next-to-last character is ":"
// (labels such as "Origin change: "); the line ends after the last item.
void debugLog(const std::vector<std::string>& items);

}  // namespace kvr
