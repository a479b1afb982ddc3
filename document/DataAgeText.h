#pragma once

#include <string>

// An age of orbit data in days as the captions show it: one decimal below ten days, whole days from
// there.
std::string DataAgeText(double days);
