/*
 * Builds the caption texts for the site, epoch, time zone, almanac, elevation mask and
 * obstructions from the engine's current prediction state. Each local-time helper shifts a GPS
 * time through the engine's time-zone rule and then formats it with the matching UTC helper, so
 * one formatting path serves both. A named zone adds its label and the offsets that begin within
 * the epoch, while a fixed offset gets a plain suffix. OptionsCaption joins the almanac, mask and
 * obstruction pieces into one line.
 */
#include "document/CZeltDoc.h"

#include "base/Printf.h"
#include "document/DataAgeText.h"
#include "engine/AlmanacAge.h"
#include "fields/FormatFieldValue.h"
#include "res/StringTable.h"

namespace
{

// Kinds of the field formatting used for captions.
constexpr int kLatitudeText = 1;
constexpr int kLongitudeText = 2;
constexpr int kAltitudeText = 3;
constexpr int kTimeText = 5;

// Passes a fresh buffer to FormatFieldValue and returns what it gives back, so callers need only
// the value and the kind.
std::string FieldText(double value, int kind)
{
    std::string text;
    return FormatFieldValue(value, kind, text);
}

} // namespace

std::string CZeltDoc::LocalShortDate(GpsTime t) const
{
    return UtcShortDate(engine_.TimeZone().ToLocal(t));
}

std::string CZeltDoc::LocalLongDate(GpsTime t) const
{
    // Uses the locale's long form of the calendar day on which the local reading falls.
    const CalendarDate date = DayNumberToDate(SplitTime(engine_.TimeZone().ToLocal(t)).dayNumber);
    return services_.locale.LongDate(date.year, date.month, date.day);
}

std::string CZeltDoc::LocalTimeOfDay(GpsTime t) const
{
    return UtcTimeOfDay(engine_.TimeZone().ToLocal(t));
}

std::string CZeltDoc::UtcShortDate(GpsTime t) const
{
    const CalendarDate date = DayNumberToDate(SplitTime(t).dayNumber);
    return services_.locale.ShortDate(date.year, date.month, date.day);
}

std::string CZeltDoc::UtcTimeOfDay(GpsTime t) const
{
    return FieldText(SplitTime(t).timeOfDay, kTimeText);
}

// Gives nothing for a fixed offset. For a named zone it gives the label at the start, then one
// "from" entry for each change of offset between start and end, with the new label and the local
// time of the change; one change within the epoch gives two entries.
std::string CZeltDoc::ZoneOffsetsText() const
{
    const TimeZoneRule& zone = engine_.TimeZone();
    if (!zone.IsNamed())
        return {};
    std::string text = zone.LabelAt(engine_.StartTime());
    for (const GpsTime change :
         zone.ChangesWithin(engine_.StartTime(), engine_.StartTime() + engine_.Duration()))
        text += ", " + Printf(LoadString(kIdsZoneOffsetFrom), zone.LabelAt(change).c_str(),
                              LocalTimeOfDay(change).c_str());
    return text;
}

std::string CZeltDoc::SiteCaption() const
{
    const PredictionSite& site = engine_.Site();
    const std::string position = FieldText(site.latitude, kLatitudeText) + ", " +
                                 FieldText(site.longitude, kLongitudeText) + ", " +
                                 FieldText(site.altitude, kAltitudeText);
    return Printf(LoadString(kIdsSiteCaption), site.name.c_str(), position.c_str());
}

std::string CZeltDoc::EpochCaption() const
{
    // The end is the start plus the elapsed duration, so a change of offset inside the epoch shows
    // up in the end's local reading.
    const GpsTime end = engine_.StartTime() + engine_.Duration();
    return Printf(LoadString(kIdsEpochCaption), LocalShortDate(engine_.StartTime()).c_str(),
                  StartTimeOfDayText().c_str(), LocalShortDate(end).c_str(), EndTimeOfDayText().c_str()) +
           ZoneSuffix();
}

// A fixed offset is reduced to the suffix for its offset at the start; a named zone shows its name
// and the offsets text in parentheses.
std::string CZeltDoc::ZoneSuffix() const
{
    const TimeZoneRule& zone = engine_.TimeZone();
    if (!zone.IsNamed())
        return TimeZoneSuffix(zone.OffsetAt(engine_.StartTime()));
    return " (" + zone.Name() + ", " + ZoneOffsetsText() + ")";
}

std::string CZeltDoc::StartTimeOfDayText() const
{
    return LocalTimeOfDay(engine_.StartTime());
}

std::string CZeltDoc::EndTimeOfDayText() const
{
    return LocalTimeOfDay(engine_.StartTime() + engine_.Duration());
}

std::string CZeltDoc::AlmanacCaption() const
{
    const CalendarDate date = DayNumberToDate(LatestAlmanacDay(engine_.Almanacs()));
    const std::optional<GpsTime> newest = engine_.DataOfSystem(GnssSystem::Gps).newest;
    // The age is the span from the newest GPS data to the start of the epoch, in days; with no GPS
    // data it shows "-".
    const std::string age = newest ? DataAgeText((engine_.StartTime() - *newest) / kSecondsPerDay) : "-";
    return Printf(LoadString(sampleAlmanac_ ? kIdsSampleAlmanacCaption : kIdsAlmanacCaption),
                  services_.locale.ShortDate(date.year, date.month, date.day).c_str(), age.c_str());
}

std::string CZeltDoc::ElevMinCaption() const
{
    // The mask is kept in tenths of a degree: 105 tenths prints as 10.5.
    return Printf(LoadString(kIdsElevMinCaption), engine_.ElevMinTenths() * 0.1);
}

std::string CZeltDoc::TimeCaption(GpsTime t) const
{
    const std::string caption =
        Printf(LoadString(kIdsTimeCaption), LocalShortDate(t).c_str(), LocalTimeOfDay(t).c_str());
    // A named zone's label is taken at t itself, so a time past a change of offset shows the label
    // that holds then.
    return engine_.TimeZone().IsNamed() ? caption + " " + engine_.TimeZone().LabelAt(t) : caption;
}

std::string CZeltDoc::OptionsCaption() const
{
    std::string caption = AlmanacCaption() + "; " + ElevMinCaption() + ";";
    // Each piece follows a space, after the semicolon that closes the mask part.
    for (const std::string& piece : ObstructionPieces()) {
        caption += ' ';
        caption += piece;
    }
    return caption;
}

std::vector<std::string> CZeltDoc::ObstructionPieces() const
{
    std::vector<std::string> pieces = {
        LoadString(engine_.UseCurtain() != 0 ? kIdsCurtainUsed : kIdsCurtainIgnored)};
    const TerrainSkyline& skyline = engine_.Site().skyline;
    if (!skyline.InUse())
        return pieces;
    pieces.back() += ';';
    std::string tiles;
    for (const std::string& tile : skyline.Source().tiles) {
        if (!tiles.empty())
            tiles += ", ";
        tiles += tile;
    }
    pieces.push_back(Printf(LoadString(kIdsTerrainCaption), tiles.c_str()));
    return pieces;
}
