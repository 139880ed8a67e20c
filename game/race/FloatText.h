#pragma once

#include <string>

// The shortest text that reads back as the same float, with "." as the decimal point whatever the
// locale ("12.5", "0.1", "73.21667"), as the race log lines print their times.
std::string FloatText(float value);
