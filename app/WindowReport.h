#pragma once

#include "planning/ObservationWindow.h"
#include "planning/WindowCriteria.h"

#include <iosfwd>
#include <optional>
#include <vector>

class CZeltDoc;

enum class WindowFormat { kText, kCsv, kJson };

// The criteria of --windows as the command line gives them; the required ones may be missing.
struct WindowOptions {
    std::optional<int> days;
    std::optional<int> minSats;
    std::optional<double> maxDop;
    std::optional<int> minMinutes;
    std::optional<int> stepSeconds;
    std::optional<SystemMinima> minPerSystem;
    std::optional<WindowFormat> format;

    bool RequiredGiven() const { return days && minSats && maxDop && minMinutes; }
    // Only meaningful when RequiredGiven.
    WindowCriteria Criteria() const;
};

// One row per window with its local and UTC times, in the chosen format.
void WriteWindowReport(const CZeltDoc& doc, const WindowCriteria& criteria,
                       const std::vector<ObservationWindow>& windows, WindowFormat format, std::ostream& out);

// Searches the windows from the epoch start of the document and writes them to `out`; when none
// qualifies, says so on `err`.
void ReportWindows(const CZeltDoc& doc, const WindowOptions& options, std::ostream& out, std::ostream& err);
