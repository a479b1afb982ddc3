#pragma once

#include <string>

// The manual page zeltplan(1) in roff, from the option table and the exit statuses.
std::string ManualPage(const std::string& version);
