#pragma once

#include <string>
#include <utility>
#include <vector>

class CZeltDoc;

// An angle in radians as degrees, minutes and seconds in [0, 360): "%3d°%2d'%7.4f\"".
std::string FormatDms(double angleRad);

// One satellite's almanac page: the title, the date line of the almanac epoch, the thirteen
// parameters as label and value with the week as the import resolved it, and the almanac's age in
// days at the start of the prediction epoch. A negative slot gives the title alone.
struct AlmanacPage {
    std::string title;
    std::string dateLine;
    std::vector<std::pair<std::string, std::string>> lines;
};

AlmanacPage MakeAlmanacPage(const CZeltDoc& doc, int slot);

// The page as plain text: CR LF line ends, a tab between label and value.
std::string AlmanacPageText(const CZeltDoc& doc, int slot);
