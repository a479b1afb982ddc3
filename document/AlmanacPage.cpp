/*
 * Builds one satellite's almanac page, its title, date line and label/value lines, and the plain
 * text of that page. MakeAlmanacPage picks the record that stands for a catalogue slot: the
 * Keplerian record nearest the prediction start, else a GLONASS ephemeris, else a GLONASS almanac,
 * else the GPS almanac slot. Each path takes its date line from EpochOf and builds its lines with
 * a helper that ends with the week and age lines, an order AlmanacPageText relies on to indent the
 * week. FormatDms formats the angles for those helpers.
 */
#include "document/AlmanacPage.h"
#include "base/AngleUnits.h"

#include "almanac/LeapSeconds.h"
#include "base/PrintableText.h"
#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cmath>

namespace
{

// The seconds are capped so that %7.4f cannot round them up to 60.0000, as 59.99996 would.
constexpr double kMaxSeconds = 59.9999;
// An eccentricity of 0.0123 prints as 1.23000000E-2.
constexpr double kEccentricityMantissa = 100;              // printed as "E-2"
// Radians per second become degrees per second scaled by 10^7, the mantissa of the printed E-7.
constexpr double kRateMantissaDegPerS = 572957795.1308239; // 180 / pi * 10^7, printed as "E-7"
// af0 in seconds prints in microseconds, af1 in seconds per second prints in nanoseconds per
// second.
constexpr double kMicroseconds = 1000000;
constexpr double kNanoseconds = 1000000000;
constexpr const char* kLineEnd = "\r\n";

} // namespace

std::string FormatDms(double angleRad)
{
    // NaN or infinite values are printed as they are: the fmod and int casts below are not defined
    // for them.
    double degrees = angleRad * kAlmanacDegreesPerRadian;
    if (!std::isfinite(degrees))
        return Printf("%f", degrees);
    // fmod keeps the sign, so -30 degrees stays -30 and the next step turns it into 330.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360;
    // Truncation splits 12.5 degrees into d = 12, minutes = 30.0, m = 30 and s = 0.
    const int d = static_cast<int>(degrees);
    const double minutes = (degrees - d) * 60;
    const int m = static_cast<int>(minutes);
    const double s = std::min((minutes - m) * 60, kMaxSeconds);
    return Printf("%3d\u00b0%2d'%7.4f\"", d, m, s);
}

namespace
{

constexpr double kMetresPerKilometre = 1000;
// The nominal period and inclination that the GLONASS almanac's deltas are added to.
constexpr double kGlonassNominalPeriod = 43200;   // s
constexpr double kGlonassNominalInclination = 63; // degrees

// The orbit record of `sat` nearest `t` among `records` (by `reference`), or none.
template <class Record, class Reference, class IsOf>
const Record* NearestRecord(const std::vector<Record>& records, GpsTime t, Reference reference, IsOf isOf)
{
    // Only records accepted by isOf count; none gives nullptr, and ties keep the earlier record
    // because the comparison is strict.
    const Record* nearest = nullptr;
    for (const Record& r : records) {
        if (isOf(r) &&
            (nearest == nullptr || std::fabs(reference(r) - t) < std::fabs(reference(*nearest) - t)))
            nearest = &r;
    }
    return nearest;
}

// The date line and the week, time of applicability and age of a record of epoch `reference` (GPS
// scale): the almanac's own epoch, with no time-zone offset.
struct RecordEpoch {
    std::string dateLine;
    long week = 0;
    long secondsOfWeek = 0;
    double ageDays = 0;
    // The time scale the week counts in, named for every system but GPS; none for GPS.
    const char* weekScale = nullptr;
};

RecordEpoch EpochOf(const CZeltDoc& doc, GpsTime reference)
{
    RecordEpoch e;
    // The date line shows the record's own epoch split into day and time of day, with no time-zone
    // offset.
    const SplitGpsTime epoch = SplitTime(reference);
    const CalendarDate date = DayNumberToDate(epoch.dayNumber);
    // Time of day is truncated to whole seconds: 3725.9 s shows as 1 h 2 min 5 s.
    const auto seconds = static_cast<int>(epoch.timeOfDay);
    e.dateLine = Printf("%s - %s", doc.Locale().LongDate(date.year, date.month, date.day).c_str(),
                        doc.Locale().TimeOfDay(seconds / 3600, seconds / 60 % 60, seconds % 60).c_str());
    // floor rather than truncation keeps the seconds of the week non-negative for a reference
    // before week zero; the remainder is then rounded to the second.
    e.week = static_cast<long>(std::floor(reference / kSecondsPerWeek));
    e.secondsOfWeek = std::lround(reference - e.week * kSecondsPerWeek);
    // Negative for an almanac newer than the prediction; far off when a week was resolved into the
    // wrong era.
    e.ageDays = (doc.Engine().StartTime() - reference) / kSecondsPerDay;
    return e;
}

// A Keplerian record's time of applicability as its system broadcasts it, in seconds of the
// system's own week: BeiDou time runs behind GPS time and counts its weeks from 2006.
RecordEpoch KeplerEpoch(const CZeltDoc& doc, const KeplerRecord& r)
{
    // The date line and age keep the GPS-scale reference, while the time of applicability is
    // replaced by the record's broadcast seconds of week.
    RecordEpoch e = EpochOf(doc, r.reference);
    e.secondsOfWeek = std::lround(r.referenceOfWeek);
    if (r.sat.system == GnssSystem::BeiDou) {
        // The reference is shifted onto BeiDou time first, then the week is recounted from
        // BeiDou's week zero.
        e.week = static_cast<long>(std::floor((r.reference + kBeiDouMinusGpsSeconds) / kSecondsPerWeek)) -
                 kBeiDouWeekZeroInGpsWeeks;
        e.weekScale = "BDT";
    } else if (r.sat.system != GnssSystem::Gps) {
        // Keplerian records of other systems keep the GPS-scale week from EpochOf and are labelled
        // as such.
        e.weekScale = "GPS";
    }
    return e;
}

using PageLines = std::vector<std::pair<std::string, std::string>>;

void AddEpochLines(PageLines& lines, const RecordEpoch& e)
{
    // A named scale uses the format string that takes it; GPS uses the plain week label.
    lines.push_back(
        {e.weekScale != nullptr ? Printf(LoadString(kIdsWeekOf), e.weekScale) : LoadString(kIdsWeek),
         Printf("%8ld", e.week)});
    // Week then age are always the last two lines of every builder's page, which AlmanacPageText
    // depends on.
    lines.push_back({LoadString(kIdsAlmanacAge), Printf("%8.1f", e.ageDays)});
}

// The thirteen almanac parameters, from a GPS almanac or from any Keplerian record.
struct KeplerFields {
    // MakeAlmanacPage fills these by position in braces, so the field order here must stay the
    // order of the values there.
    std::uint32_t health = 0;
    double eccentricity = 0;
    double inclination = 0;
    double rateRightAscension = 0;
    double semiMajorAxis = 0;
    double rightAscension = 0;
    double argPerigee = 0;
    double meanAnomaly = 0;
    double af0 = 0;
    double af1 = 0;
};

// Twelve parameter lines, then the week and age lines.
PageLines KeplerLines(const std::string& label, const KeplerFields& k, const RecordEpoch& e)
{
    PageLines lines = {
        {LoadString(kIdsSvPrn), label},
        {LoadString(kIdsHealth), Printf("%3u", k.health)},
        {LoadString(kIdsEccentricity), Printf("%9.8lfE-2", k.eccentricity * kEccentricityMantissa)},
        {LoadString(kIdsTimeOfApplicability), Printf("%8ld", e.secondsOfWeek)},
        {LoadString(kIdsInclination), FormatDms(k.inclination)},
        {LoadString(kIdsRateRightAscension),
         Printf("%7.4lfE-7", k.rateRightAscension * kRateMantissaDegPerS)},
        {LoadString(kIdsSemiMajorAxis), Printf("%11.3lf", k.semiMajorAxis)},
        {LoadString(kIdsRightAscension), FormatDms(k.rightAscension)},
        {LoadString(kIdsArgPerigee), FormatDms(k.argPerigee)},
        {LoadString(kIdsMeanAnomaly), FormatDms(k.meanAnomaly)},
        {LoadString(kIdsAf0), Printf("%7.4lf", k.af0 * kMicroseconds)},
        {LoadString(kIdsAf1), Printf("%7.4lf", k.af1 * kNanoseconds)},
    };
    AddEpochLines(lines, e);
    return lines;
}

// A vector's three components one under the other, the label on the first: on one line they
// would run into the label.
void AddVector(PageLines& lines, const char* label, double x, double y, double z, const char* format)
{
    // Metres to kilometres; for the velocity, metres per second to kilometres per second.
    lines.push_back({label, Printf(format, x / kMetresPerKilometre)});
    lines.push_back({"", Printf(format, y / kMetresPerKilometre)});
    lines.push_back({"", Printf(format, z / kMetresPerKilometre)});
}

// The state vector and the clock: -tauN is the bias and gammaN the drift, as af0 and af1 are.
PageLines GlonassEphemerisLines(const std::string& label, const GlonassEphemeris& g, const RecordEpoch& e)
{
    PageLines lines = {
        {LoadString(kIdsSvPrn), label},
        {LoadString(kIdsHealth), Printf("%3u", g.health)},
        {LoadString(kIdsFrequencyChannel), Printf("%3d", g.frequencyChannel)},
        {LoadString(kIdsTimeOfApplicability), Printf("%8ld", e.secondsOfWeek)},
    };
    AddVector(lines, LoadString(kIdsPositionKm), g.x, g.y, g.z, "%.6f");
    AddVector(lines, LoadString(kIdsVelocityKmS), g.vx, g.vy, g.vz, "%.9f");
    lines.push_back({LoadString(kIdsAf0), Printf("%7.4lf", -g.tauN * kMicroseconds)});
    lines.push_back({LoadString(kIdsAf1), Printf("%7.4lf", g.gammaN * kNanoseconds)});
    AddEpochLines(lines, e);
    return lines;
}

PageLines GlonassAlmanacLines(const std::string& label, const GlonassAlmanac& g, const RecordEpoch& e)
{
    PageLines lines = {
        {LoadString(kIdsSvPrn), label},
        {LoadString(kIdsHealth), Printf("%3u", g.health)},
        {LoadString(kIdsFrequencyChannel), Printf("%3d", g.frequencyChannel)},
        {LoadString(kIdsEccentricity), Printf("%9.8lfE-2", g.eccentricity * kEccentricityMantissa)},
        {LoadString(kIdsTimeOfApplicability), Printf("%8ld", e.secondsOfWeek)},
        {LoadString(kIdsInclination),
         FormatDms(kGlonassNominalInclination / kAlmanacDegreesPerRadian + g.inclinationDelta)},
        {LoadString(kIdsDraconicPeriod), Printf("%11.3lf", kGlonassNominalPeriod + g.draconicPeriodDelta)},
        {LoadString(kIdsNodeLongitude), FormatDms(g.ascendingNodeLongitude)},
        {LoadString(kIdsArgPerigee), FormatDms(g.argPerigee)},
        {LoadString(kIdsAf0), Printf("%7.4lf", g.tau * kMicroseconds)},
    };
    AddEpochLines(lines, e);
    return lines;
}

} // namespace

AlmanacPage MakeAlmanacPage(const CZeltDoc& doc, int slot)
{
    const PredictionEngine& engine = doc.Engine();
    AlmanacPage page;
    page.title = LoadString(kIdsTitleAlmanac);
    // A slot outside the catalogue gives the title alone, with no lines.
    if (slot < 0 || slot >= kCatalogueSize)
        return page;
    // Ordinal is zero-based, so the third available of 31 satellites reads "( 3 / 31 )".
    page.title += Printf(" ( %d / %d )", engine.Available().Ordinal(slot) + 1, engine.Available().Count());

    // The record that stands for the satellite: the broadcast record nearest the epoch's start, or
    // its almanac.
    const SatelliteId sat = CatalogueSatellite(slot);
    const std::string label = SatelliteLabel(engine, slot);
    const OrbitData& orbits = engine.Orbits();
    const GpsTime start = engine.StartTime();
    // Keplerian records match on the full satellite identity; the GLONASS records below match on
    // the GLONASS slot.
    const auto* kepler = NearestRecord(
        orbits.kepler, start, [](const KeplerRecord& r) { return r.reference; },
        [&](const KeplerRecord& r) { return r.sat == sat; });
    const auto* glonass = NearestRecord(
        orbits.glonassEphemerides, start, [](const GlonassEphemeris& g) { return g.reference; },
        [&](const GlonassEphemeris& g) {
            return sat == SatelliteId{GnssSystem::Glonass, g.slot};
        });
    const auto* glonassAlmanac = NearestRecord(
        orbits.glonassAlmanacs, start, [](const GlonassAlmanac& g) { return g.ascendingNodeTime; },
        [&](const GlonassAlmanac& g) {
            return sat == SatelliteId{GnssSystem::Glonass, g.slot};
        });
    // A Keplerian record wins over a GLONASS ephemeris, which wins over a GLONASS almanac, which
    // wins over the GPS almanac slot.
    if (kepler != nullptr) {
        const KeplerRecord& r = *kepler;
        const RecordEpoch e = KeplerEpoch(doc, r);
        page.dateLine = e.dateLine;
        page.lines =
            KeplerLines(label,
                        {r.health, r.eccentricity, r.inclination, r.rightAscensionRate, r.semiMajorAxis,
                         r.rightAscension, r.argPerigee, r.meanAnomaly, r.af0, r.af1},
                        e);
    } else if (glonass != nullptr) {
        // GLONASS records have no week of their own here; the week shown is the GPS-scale one from
        // EpochOf, and is labelled so.
        RecordEpoch e = EpochOf(doc, glonass->reference);
        e.weekScale = "GPS";
        page.dateLine = e.dateLine;
        page.lines = GlonassEphemerisLines(label, *glonass, e);
    } else if (glonassAlmanac != nullptr) {
        RecordEpoch e = EpochOf(doc, glonassAlmanac->ascendingNodeTime);
        e.weekScale = "GPS";
        page.dateLine = e.dateLine;
        page.lines = GlonassAlmanacLines(label, *glonassAlmanac, e);
    } else if (slot < kSatelliteCount) {
        const GpsAlmanac& a = engine.Almanacs().slots[static_cast<std::size_t>(slot)];
        // The almanac's week and time of applicability combined into one GPS time.
        const RecordEpoch e = EpochOf(doc, a.week * kSecondsPerWeek + a.toa);
        page.dateLine = e.dateLine;
        page.lines =
            KeplerLines(label,
                        {a.health, a.eccentricity, a.inclination, a.rateRightAscension, a.semiMajorAxis,
                         a.rightAscension, a.argPerigee, a.meanAnomaly, a.af0, a.af1},
                        e);
    }
    return page;
}

std::string AlmanacPageText(const CZeltDoc& doc, int slot)
{
    const AlmanacPage page = MakeAlmanacPage(doc, slot);
    std::string text = PrintableText(page.title) + kLineEnd + kLineEnd;
    // Without lines the text is the title alone.
    if (page.lines.empty())
        return text;
    text += PrintableText(page.dateLine) + kLineEnd + kLineEnd;
    // A blank indents "Week :" below the record's own lines.
    const std::size_t weekLine = page.lines.size() - 2;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        if (i == weekLine)
            text += " ";
        text += PrintableText(page.lines[i].first) + "\t" + PrintableText(page.lines[i].second) + kLineEnd;
    }
    return text;
}
