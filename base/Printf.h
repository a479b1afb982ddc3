#pragma once

#include <string>

// printf-style formatting into a string, for the program's texts with their format strings.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
Printf(const char* format, ...);
