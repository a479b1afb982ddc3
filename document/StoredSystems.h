#pragma once

#include "engine/PredictionEngine.h"

#include <optional>
#include <string>
#include <string_view>

// The settings' text forms of the systems shown and of the deselected satellites beyond GPS (the GPS
// ones keep their 32-bit mask of their own key).

// The letters of the systems shown, in catalogue order: "GRE".
std::string SystemsText(const SystemSelection& systems);
// Letters as SystemsText writes them, blanks and commas skipped; none when another character
// appears or no system is named.
std::optional<SystemSelection> ParseSystemsText(std::string_view text);

// The deselected satellites of the systems other than GPS as RINEX ids: "R05,E11".
std::string OtherDeselectedText(const SvSet& deselected);
// The satellites of such a list; an item that is no catalogued satellite of another system than
// GPS is skipped.
SvSet ParseOtherDeselected(std::string_view text);
