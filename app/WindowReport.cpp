/*
 * Turns the observation windows found for a document into a report on a stream. ReportWindows
 * builds the criteria from the command-line options, warns on `err` when the searched days run
 * past the orbit data, finds the windows from the engine's start time and passes them to
 * WriteWindowReport. WriteWindowReport picks the text, CSV or JSON writer. Each writer gives every
 * window its local and UTC start and end; text converts with the time zone's ToLocal, while CSV
 * and JSON write ISO times with the zone's offset at that instant.
 */
#include "app/WindowReport.h"

#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/ExportFields.h"
#include "document/SatelliteLabel.h"
#include "engine/DopResult.h"
#include "planning/WindowFinder.h"

#include <cmath>
#include <ostream>

namespace
{

constexpr double kSecondsPerMinute = 60;

// "YYYY-MM-DD", then `separator`, then "HH:MM:SS" of a time, to the nearest second.
std::string DateTime(GpsTime t, char separator)
{
    // Rounding before the split lets a fraction carry into the next second, minute or day:
    // 10:00:59.6 prints as 10:01:00, not 10:00:59.
    const SplitGpsTime split = SplitTime(std::round(t));
    const CalendarDate date = DayNumberToDate(split.dayNumber);
    const auto seconds = static_cast<int>(split.timeOfDay);
    return Printf("%04d-%02d-%02d%c%02d:%02d:%02d", date.year, date.month, date.day, separator,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string Duration(double seconds)
{
    // Whole minutes are rounded first and then split, so 3599.7 s gives 60 minutes and prints
    // "1h00m", never "0h60m".
    const auto minutes = static_cast<long>(std::lround(seconds / kSecondsPerMinute));
    return Printf("%ldh%02ldm", minutes / 60, minutes % 60);
}

// The same as JSON array elements: GPS PRNs alone as numbers, RINEX ids as strings.
std::string JsonSatellites(const PredictionEngine& engine, const SvSet& set)
{
    // Only when other systems are shown and the set has members are the labels quoted.
    if (!ShowsOtherSystems(engine) || set.Empty())
        return SatelliteLabels(engine, set, ", ");
    // Appended rather than "\"" + ...: GCC 12 warns falsely of overlap in operator+ with a literal first.
    std::string text = "\"";
    // This separator closes one label's quotes and opens the next one's; the quotes added before
    // and after enclose the first and last label.
    text += SatelliteLabels(engine, set, "\", \"");
    text += '"';
    return text;
}

void WriteText(const CZeltDoc& doc, const std::vector<ObservationWindow>& windows, std::ostream& out)
{
    const PredictionEngine& engine = doc.Engine();
    const std::string dop = DopTypeName(engine.DopType());
    // The header's widths match the row format below, so the columns line up; both DOP columns are
    // named after the engine's DOP type.
    out << Printf("%-19s  %-19s  %-19s  %-19s  %8s  %7s  %8s  %9s  %s\n", "Local start", "Local end",
                  "UTC start", "UTC end", "Duration", "Min SVs", ("Max " + dop).c_str(),
                  ("Mean " + dop).c_str(), "SVs");
    for (const ObservationWindow& w : windows) {
        out << Printf("%-19s  %-19s  %-19s  %-19s  %8s  %7d  %8.2f  %9.2f  %s",
                      DateTime(engine.TimeZone().ToLocal(w.start), ' ').c_str(),
                      DateTime(engine.TimeZone().ToLocal(w.end), ' ').c_str(), DateTime(w.start, ' ').c_str(),
                      DateTime(w.end, ' ').c_str(), Duration(w.DurationS()).c_str(), w.minSats, w.maxDop,
                      w.meanDop, SatelliteLabels(engine, w.usableThroughout, " ").c_str());
        // A window that reaches past the orbit data still gets a row, marked with this note.
        if (w.beyondData)
            out << "  (beyond the orbit data)";
        out << '\n';
    }
}

void WriteCsv(const CZeltDoc& doc, const std::vector<ObservationWindow>& windows, std::ostream& out)
{
    const PredictionEngine& engine = doc.Engine();
    out << "local_start,local_end,utc_start,utc_end,duration_min,min_sats,dop_type,max_dop,mean_dop,svs,"
           "beyond_data\n";
    for (const ObservationWindow& w : windows) {
        // Each end's local offset is taken at that instant, so a window that spans a
        // daylight-saving change can show two offsets; beyond_data is written as 1 or 0.
        out << Printf("%s,%s,%s,%s,%.1f,%d,%s,%.3f,%.3f,%s,%d\n",
                      IsoTime(w.start, engine.TimeZone().OffsetAt(w.start)).c_str(),
                      IsoTime(w.end, engine.TimeZone().OffsetAt(w.end)).c_str(), IsoTime(w.start, 0).c_str(),
                      IsoTime(w.end, 0).c_str(), w.DurationS() / kSecondsPerMinute, w.minSats,
                      DopTypeName(engine.DopType()), w.maxDop, w.meanDop,
                      SatelliteLabels(engine, w.usableThroughout, " ").c_str(), w.beyondData ? 1 : 0);
    }
}

void WriteJson(const CZeltDoc& doc, const WindowCriteria& c, const std::vector<ObservationWindow>& windows,
               std::ostream& out)
{
    const PredictionEngine& engine = doc.Engine();
    out << Printf(
        "{\n  \"criteria\": {\"days\": %d, \"min_sats\": %d, \"min_per_system\": {%s}, \"max_dop\": %.2f, "
        "\"min_length_min\": %d, \"step_s\": %d, \"dop_type\": \"%s\", \"dop_mode\": \"%s\"},\n",
        c.days, c.minSats, SystemMinimaText(c.minPerSystem, "\"%c\": %d", ", ").c_str(), c.maxDop,
        c.minMinutes, c.stepSeconds, DopTypeName(engine.DopType()),
        engine.DopMode3D() != 0 ? "3D+T" : "2D+T");
    out << "  \"windows\": [";
    // The first window is preceded by a bare newline and every later one by ",\n", so the array
    // never ends with a trailing comma.
    const char* separator = "\n";
    for (const ObservationWindow& w : windows) {
        out << separator
            << Printf(
                   "    {\"local_start\": \"%s\", \"local_end\": \"%s\", \"utc_start\": \"%s\", \"utc_end\": "
                   "\"%s\", \"duration_min\": %.1f, \"min_sats\": %d, \"max_dop\": %.3f, \"mean_dop\": %.3f, "
                   "\"svs\": [%s], \"beyond_data\": %s}",
                   IsoTime(w.start, engine.TimeZone().OffsetAt(w.start)).c_str(),
                   IsoTime(w.end, engine.TimeZone().OffsetAt(w.end)).c_str(), IsoTime(w.start, 0).c_str(),
                   IsoTime(w.end, 0).c_str(), w.DurationS() / kSecondsPerMinute, w.minSats, w.maxDop,
                   w.meanDop, JsonSatellites(engine, w.usableThroughout).c_str(),
                   w.beyondData ? "true" : "false");
        separator = ",\n";
    }
    // With no windows the array closes right after its opening bracket, giving "[]".
    out << (windows.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

} // namespace

WindowCriteria WindowOptions::Criteria() const
{
    WindowCriteria criteria;
    // Each option left out keeps WindowCriteria's own default.
    criteria.days = days.value_or(criteria.days);
    criteria.minSats = minSats.value_or(criteria.minSats);
    criteria.maxDop = maxDop.value_or(criteria.maxDop);
    criteria.minMinutes = minMinutes.value_or(criteria.minMinutes);
    // The step falls back to the stored setting's default, not to WindowCriteria's.
    criteria.stepSeconds = stepSeconds.value_or(Settings::kSearchStepSeconds.defaultValue);
    criteria.minPerSystem = minPerSystem.value_or(criteria.minPerSystem);
    return criteria;
}

void WriteWindowReport(const CZeltDoc& doc, const WindowCriteria& criteria,
                       const std::vector<ObservationWindow>& windows, WindowFormat format, std::ostream& out)
{
    switch (format) {
    case WindowFormat::kText:
        WriteText(doc, windows, out);
        break;
    case WindowFormat::kCsv:
        WriteCsv(doc, windows, out);
        break;
    case WindowFormat::kJson:
        WriteJson(doc, criteria, windows, out);
        break;
    }
}

void ReportWindows(const CZeltDoc& doc, const WindowOptions& options, std::ostream& out, std::ostream& err)
{
    const WindowCriteria criteria = options.Criteria();
    const GpsTime start = doc.Engine().StartTime();
    // The warning covers the whole searched span: `days` whole days counted from the engine's
    // start time.
    if (const std::string dataEnd = doc.DataEndWarning(start + criteria.days * kSecondsPerDay);
        !dataEnd.empty())
        err << "zeltplan: " << dataEnd << "\n";
    const auto windows = FindObservationWindows(doc, criteria, start);
    WriteWindowReport(doc, criteria, windows, options.format.value_or(WindowFormat::kText), out);
    // The report is written even when it is empty (only the header, or an empty array), and this
    // note then goes to `err`.
    if (windows.empty())
        err << "zeltplan: no window meets the criteria\n";
}
