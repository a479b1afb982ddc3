#pragma once

// The earth of the GLONASS interface control document (PZ-90.11). PZ-90.11 and WGS 84 agree to
// centimetres, so GLONASS positions need no frame transformation.
inline constexpr double kGlonassGm = 398600.4418e9;      // m^3/s^2
inline constexpr double kGlonassEarthRadius = 6378136.0; // a_e, m
inline constexpr double kGlonassJ2 = 1082625.75e-9;      // -C20
inline constexpr double kGlonassEarthRate = 7.292115e-5; // rad/s
