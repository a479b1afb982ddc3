#pragma once

// Units that several layers convert between, each named once.
inline constexpr double kMetresPerKilometre = 1000;
