#pragma once
// The activity code: a short text naming the running long operation, quoted by error reports.
#include <string>
#include <vector>

#include "core/text_field.h"

namespace kvr {

// The current long operation ("NORM", "BYZ_1", "S_HOST2", "21%", ...); empty when none was set.
const std::string& activityCode();
// Keeps the first 10 characters.
void setActivityCode(const std::string& code);
// While a trail is given (nullptr ends it), every code set is also appended to it, so that a test
// can follow the steps of an operation whose later steps overwrite the earlier codes.
void traceActivityCodes(std::vector<std::string>* trail);

}  // namespace kvr
