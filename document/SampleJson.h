#pragma once

#include <ostream>

class PredictionEngine;

// The samples of the sample CSV as one JSON object: "site", "almanac" and "settings" (the
// prediction's epoch, time zone, mask, curtain, deselected satellites and DOP), then "rows" with
// the CSV's columns as members, "dop" null where the CSV leaves it empty.
void WriteSampleJson(const PredictionEngine& engine, std::ostream& out);
