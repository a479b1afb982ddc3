#include "document/AlmanacPage.h"

#include "base/PrintableText.h"
#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kDegreesPerRadian = 57.2957795130823;
constexpr double kMaxSeconds = 59.9999;
constexpr double kEccentricityMantissa = 100;              // printed as "E-2"
constexpr double kRateMantissaDegPerS = 572957795.1308239; // 180 / pi * 10^7, printed as "E-7"
constexpr double kMicroseconds = 1000000;
constexpr double kNanoseconds = 1000000000;
constexpr const char* kLineEnd = "\r\n";

} // namespace

std::string FormatDms(double angleRad)
{
    double degrees = angleRad * kDegreesPerRadian;
    if (!std::isfinite(degrees))
        return Printf("%f", degrees);
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360;
    const int d = static_cast<int>(degrees);
    const double minutes = (degrees - d) * 60;
    const int m = static_cast<int>(minutes);
    const double s = std::min((minutes - m) * 60, kMaxSeconds);
    return Printf("%3d\u00b0%2d'%7.4f\"", d, m, s);
}

AlmanacPage MakeAlmanacPage(const CZeltDoc& doc, int slot)
{
    const PredictionEngine& engine = doc.Engine();
    AlmanacPage page;
    page.title = LoadString(kIdsTitleAlmanac);
    if (slot < 0 || slot >= kSatelliteCount)
        return page;
    page.title += Printf(" ( %d / %d )", engine.available.Ordinal(slot) + 1, engine.available.Count());

    const GpsAlmanac& a = engine.Almanacs().slots[static_cast<std::size_t>(slot)];
    // The almanac's own epoch, in GPS time: no time-zone offset.
    const SplitGpsTime epoch = SplitTime(a.week * kSecondsPerWeek + a.toa);
    const CalendarDate date = DayNumberToDate(epoch.dayNumber);
    const auto seconds = static_cast<int>(epoch.timeOfDay);
    page.dateLine = Printf("%s - %s", doc.Locale().LongDate(date.year, date.month, date.day).c_str(),
                           doc.Locale().TimeOfDay(seconds / 3600, seconds / 60 % 60, seconds % 60).c_str());

    page.lines = {
        {LoadString(kIdsSvPrn), Printf("%ld", static_cast<long>(slot) + 1)},
        {LoadString(kIdsHealth), Printf("%3d", a.health)},
        {LoadString(kIdsEccentricity), Printf("%9.8lfE-2", a.eccentricity * kEccentricityMantissa)},
        {LoadString(kIdsTimeOfApplicability), Printf("%8ld", static_cast<long>(a.toa))},
        {LoadString(kIdsInclination), FormatDms(a.inclination)},
        {LoadString(kIdsRateRightAscension),
         Printf("%7.4lfE-7", a.rateRightAscension * kRateMantissaDegPerS)},
        {LoadString(kIdsSemiMajorAxis), Printf("%11.3lf", a.semiMajorAxis)},
        {LoadString(kIdsRightAscension), FormatDms(a.rightAscension)},
        {LoadString(kIdsArgPerigee), FormatDms(a.argPerigee)},
        {LoadString(kIdsMeanAnomaly), FormatDms(a.meanAnomaly)},
        {LoadString(kIdsAf0), Printf("%7.4lf", a.af0 * kMicroseconds)},
        {LoadString(kIdsAf1), Printf("%7.4lf", a.af1 * kNanoseconds)},
        {LoadString(kIdsWeek), Printf("%8d", a.week)},
        // Negative for an almanac newer than the prediction; far off when a week was resolved into
        // the wrong era.
        {LoadString(kIdsAlmanacAge),
         Printf("%8.1f", (engine.startTime - (a.week * kSecondsPerWeek + a.toa)) / kSecondsPerDay)},
    };
    return page;
}

std::string AlmanacPageText(const CZeltDoc& doc, int slot)
{
    const AlmanacPage page = MakeAlmanacPage(doc, slot);
    std::string text = PrintableText(page.title) + kLineEnd + kLineEnd;
    if (page.lines.empty())
        return text;
    text += PrintableText(page.dateLine) + kLineEnd + kLineEnd;
    constexpr std::size_t kClockDriftLine = 11; // followed by a blank that indents "Week :"
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        text += PrintableText(page.lines[i].first) + "\t" + PrintableText(page.lines[i].second) + kLineEnd;
        if (i == kClockDriftLine)
            text += " ";
    }
    return text;
}
