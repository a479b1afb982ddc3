/*
 * Maps each resource id to its English text in one constant table, which the lookups scan from the
 * start; LoadString then passes that English through TranslateText under the "StringTable"
 * context. Each entry's text is a string literal, since TRANSLATABLE expands to its text, so every
 * returned pointer lives for the whole run and must not be freed. The same context names the texts
 * to lupdate and to the translator, so a collected source and a lookup meet under one key.
 * StringIds walks the same table, so a caller can list or check every text without knowing the
 * ids.
 */
#include "res/StringTable.h"

#include "res/Translatable.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{

// The entries are in no order of id, so a lookup scans them in turn, and an id written twice would
// only ever show its first text. Many texts are printf formats whose arguments the caller must
// match: kIdsUtcPlus takes hours, minutes and seconds as ints, so 5, 30, 0 gives " (UTC +
// 05:30:00)"; kIdsDopValue3D takes a name and a double, so "GDOP" and 2.36 give "GDOP (3D+T) :
// 2.4"; kIdsKilobytesRead takes two longs; kIdsHorizonTooManyPoints takes a line number, a file
// name and the limit; kIdsCurrentTimeOutside takes four strings around two line breaks.
constexpr std::array kStrings = std::to_array<std::pair<int, const char*>>({
    {kIdsMatrixTooBig, TRANSLATABLE("StringTable", "Matrix Size too Big !")},
    {kIdsCannotAllocateMatrix, TRANSLATABLE("StringTable", "Cannot Allocate Matrix !")},
    {kIdsSvPrn, TRANSLATABLE("StringTable", "SV PRN :")},
    {kIdsHealth, TRANSLATABLE("StringTable", "Health :")},
    {kIdsEccentricity, TRANSLATABLE("StringTable", "Eccentricity :")},
    {kIdsTimeOfApplicability, TRANSLATABLE("StringTable", "Time of Applicability (s) :")},
    {kIdsInclination, TRANSLATABLE("StringTable", "Orbital Inclination :")},
    {kIdsRateRightAscension, TRANSLATABLE("StringTable", "Rate of Right Ascen (deg/s) :")},
    {kIdsSemiMajorAxis, TRANSLATABLE("StringTable", "Semi-Major Axis (m) :")},
    {kIdsRightAscension, TRANSLATABLE("StringTable", "Right Ascen at TOA :")},
    {kIdsArgPerigee, TRANSLATABLE("StringTable", "Argument of Perigee :")},
    {kIdsMeanAnomaly, TRANSLATABLE("StringTable", "Mean Anom :")},
    {kIdsAf0, TRANSLATABLE("StringTable", "SV Clock Bias - Af0 (\u00b5s) :")},
    {kIdsAf1, TRANSLATABLE("StringTable", "SV Clock Drift - Af1 (ns/s) :")},
    {kIdsWeek, TRANSLATABLE("StringTable", "Week :")},
    // The week of another time scale than GPS's: "Week (BDT) :".
    {kIdsWeekOf, TRANSLATABLE("StringTable", "Week (%s) :")},
    {kIdsAlmanacAge, TRANSLATABLE("StringTable", "Age at Epoch Start (days) :")},
    {kIdsPageUp, TRANSLATABLE("StringTable", "Page Up")},
    {kIdsPageDown, TRANSLATABLE("StringTable", "Page Down")},
    {kIdsGdop, TRANSLATABLE("StringTable", "GDOP")},
    {kIdsHdop, TRANSLATABLE("StringTable", "HDOP")},
    {kIdsPdop, TRANSLATABLE("StringTable", "PDOP")},
    {kIdsVdop, TRANSLATABLE("StringTable", "VDOP")},
    {kIdsTdop, TRANSLATABLE("StringTable", "TDOP")},
    {kIdsUtc, TRANSLATABLE("StringTable", "(UTC)")},
    {kIdsAlmanacTooOld,
     TRANSLATABLE("StringTable", "WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION")},
    // The systems whose almanacs are that old: "G,R,E".
    {kIdsAlmanacTooOldOf,
     TRANSLATABLE("StringTable", "WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION OF %s")},
    {kIdsUtcPlus, TRANSLATABLE("StringTable", " (UTC + %02d:%02d:%02d)")},
    {kIdsUtcMinus, TRANSLATABLE("StringTable", " (UTC - %02d:%02d:%02d)")},
    {kIdsMode3D, TRANSLATABLE("StringTable", " (3D+T)")},
    {kIdsMode2D, TRANSLATABLE("StringTable", " (2D+T)")},
    {kIdsDopValue3D, TRANSLATABLE("StringTable", "%s (3D+T) : %.1lf")},
    {kIdsDopValue2D, TRANSLATABLE("StringTable", "%s (2D+T) : %.1lf")},
    {kIdsEnterName, TRANSLATABLE("StringTable", "Please enter a name !")},
    {kIdsAzDeg, TRANSLATABLE("StringTable", "Az (deg)")},
    {kIdsEvDeg, TRANSLATABLE("StringTable", "Ev (deg)")},
    {kIdsLocalTime, TRANSLATABLE("StringTable", "Local Time")},
    {kIdsSv, TRANSLATABLE("StringTable", "Sv")},
    {kIdsTitleSchedule, TRANSLATABLE("StringTable", "Predicted SVs - Schedule")},
    {kIdsTitleAzimuth, TRANSLATABLE("StringTable", "Predicted SVs - Azimuth")},
    {kIdsTitleElevation, TRANSLATABLE("StringTable", "Predicted SVs - Elevation")},
    {kIdsTitlePolar, TRANSLATABLE("StringTable", "Predicted SVs - Azimuth/Elevation")},
    {kIdsCurtainUsed, TRANSLATABLE("StringTable", "Curtain used")},
    {kIdsCurtainIgnored, TRANSLATABLE("StringTable", "Curtain ignored")},
    {kIdsTitleGdop, TRANSLATABLE("StringTable", "Geometric Dilution of Precision")},
    {kIdsTitlePdop, TRANSLATABLE("StringTable", "Position Dilution of Precision")},
    {kIdsTitleHdop, TRANSLATABLE("StringTable", "Horizontal Dilution of Precision")},
    {kIdsTitleVdop, TRANSLATABLE("StringTable", "Vertical Dilution of Precision")},
    {kIdsTitleTdop, TRANSLATABLE("StringTable", "Time Dilution of Precision")},
    {kIdsTerrainCaption, TRANSLATABLE("StringTable", "Terrain from %s")},
    {kIdsAz, TRANSLATABLE("StringTable", "Az")},
    {kIdsEv, TRANSLATABLE("StringTable", "Ev")},
    {kIdsKilobytesRead, TRANSLATABLE("StringTable", "%ld out of %ld KB read")},
    {kIdsSiteCaption, TRANSLATABLE("StringTable", "At Site %s : %s")},
    {kIdsEpochCaption, TRANSLATABLE("StringTable", "From %s, %s To %s, %s")},
    // The almanac's date and its age in days at the epoch's start.
    {kIdsAlmanacCaption, TRANSLATABLE("StringTable", "With almanac %s, age %s d")},
    // The almanac shipped with the program, until the user imports or downloads one.
    {kIdsSampleAlmanacCaption, TRANSLATABLE("StringTable", "With the SAMPLE almanac of %s, age %s d")},
    {kIdsElevMinCaption, TRANSLATABLE("StringTable", "Ev Min: %3.1f deg")},
    {kIdsTimeCaption, TRANSLATABLE("StringTable", "On %s, %s")},
    {kIdsTitleAlmanac, TRANSLATABLE("StringTable", "Prediction - Almanac")},
    {kIdsCurrentTimeOutside,
     TRANSLATABLE("StringTable", "Please set current time between :\n%s - %s\nand %s - %s !")},
    {kIdsTitleAtTime, TRANSLATABLE("StringTable", "Predicted SVs - At Time")},
    {kIdsTitleRange, TRANSLATABLE("StringTable", "Predicted SVs - Range")},
    {kIdsTitleDoppler, TRANSLATABLE("StringTable", "Predicted SVs - Doppler")},
    {kIdsLoad, TRANSLATABLE("StringTable", "Load")},
    {kIdsSaveAs, TRANSLATABLE("StringTable", "Save As")},
    {kIdsRangeM, TRANSLATABLE("StringTable", "Range (m)")},
    {kIdsDopplerMs, TRANSLATABLE("StringTable", "Doppler (m/s)")},
    {kIdsSiteFileUnreadable, TRANSLATABLE("StringTable", "The site file %s cannot be read.")},
    {kIdsSiteFileUnwritable, TRANSLATABLE("StringTable", "The site file %s cannot be written.")},
    {kIdsHorizonNotAPair,
     TRANSLATABLE("StringTable", "Line %d of %s is not an azimuth and an elevation in degrees.")},
    {kIdsHorizonAzimuthRange,
     TRANSLATABLE("StringTable", "Line %d of %s: the azimuth must lie from 0 to 360 degrees.")},
    {kIdsHorizonElevationRange,
     TRANSLATABLE("StringTable", "Line %d of %s: the elevation must lie from -90 to 90 degrees.")},
    {kIdsHorizonAzimuthDecreases,
     TRANSLATABLE("StringTable", "Line %d of %s: the azimuths must not decrease from line to line.")},
    {kIdsHorizonTooManyPoints,
     TRANSLATABLE("StringTable", "Line %d of %s: a horizon has at most %d points.")},
    {kIdsHorizonEmpty, TRANSLATABLE("StringTable", "%s holds no azimuth and elevation.")},
    {kIdsHorizonUnreadable, TRANSLATABLE("StringTable", "%s cannot be read as a horizon file.")},
    {kIdsHorizonUnwritable, TRANSLATABLE("StringTable", "%s cannot be written.")},
    {kIdsFrequencyChannel, TRANSLATABLE("StringTable", "Frequency Channel :")},
    {kIdsPositionKm, TRANSLATABLE("StringTable", "Position X, Y, Z (km) :")},
    {kIdsVelocityKmS, TRANSLATABLE("StringTable", "Velocity X, Y, Z (km/s) :")},
    {kIdsNodeLongitude, TRANSLATABLE("StringTable", "Longitude of Ascending Node :")},
    {kIdsDraconicPeriod, TRANSLATABLE("StringTable", "Draconic Period (s) :")},
    {kIdsOrbitExtended,
     TRANSLATABLE("StringTable", "WARNING : PREDICTION RUNS %.1f H BEYOND THE ORBIT DATA OF %s")},
    // The systems ("G,R"), then the local date and time their broadcast orbits end.
    {kIdsSearchBeyondData,
     TRANSLATABLE("StringTable",
                  "The broadcast orbits of %s end on %s %s: windows after that are marked, their "
                  "satellites carried beyond their records.")},
    // A named zone's offset from a change on, and the local time of day it starts: "CEST from 03:00:00".
    {kIdsZoneOffsetFrom, TRANSLATABLE("StringTable", "%s from %s")},
    // The hemisphere letters of a longitude, east then west: "EO" in French.
    {kIdsLongitudeLetters, TRANSLATABLE("StringTable", "EW")},
    {kIdsChooseOneSystem,
     TRANSLATABLE("StringTable", "Please check at least one system that has orbit data.")},
    // Why a source of Update Orbits gave nothing.
    {kIdsDownloadNoNetwork, TRANSLATABLE("StringTable", "no network: the server cannot be reached")},
    {kIdsDownloadNotFound, TRANSLATABLE("StringTable", "not found on the server")},
    {kIdsDownloadTimedOut, TRANSLATABLE("StringTable", "timed out: the server stopped sending")},
    {kIdsDownloadTooLarge, TRANSLATABLE("StringTable", "too large for an orbit file")},
    {kIdsDownloadTruncated, TRANSLATABLE("StringTable", "the download broke off before its end")},
    {kIdsDownloadRedirects, TRANSLATABLE("StringTable", "too many redirections")},
    {kIdsDownloadUntrusted, TRANSLATABLE("StringTable", "the server's certificate is not trusted")},
    {kIdsDownloadServerError, TRANSLATABLE("StringTable", "the server refused the file")},
    {kIdsDownloadUnsupported, TRANSLATABLE("StringTable", "not an http, https or file address")},
    {kIdsDownloadNotOrbitData, TRANSLATABLE("StringTable", "not an almanac or orbit file")},
    {kIdsDownloadCancelled, TRANSLATABLE("StringTable", "cancelled")},
    {kIdsDownloadNotStored, TRANSLATABLE("StringTable", "read, but it could not be stored")},
    {kIdsDownloadUnreadableFile, TRANSLATABLE("StringTable", "not a regular file that can be read")},
    {kIdsDownloadTooSlow,
     TRANSLATABLE("StringTable",
                  "timed out: the server was still sending when the time for a source ran out")},
    // A source that failed: its name, its address, the reason.
    {kIdsSourceFailed, TRANSLATABLE("StringTable", "%s (%s): %s")},
    // After a system's name in the data ages while its data are the shipped sample.
    {kIdsSampleMark, TRANSLATABLE("StringTable", "SAMPLE")},
    {kIdsSampleWarning,
     TRANSLATABLE(
         "StringTable",
         "predicting from the SAMPLE almanac shipped with the program; --update downloads current data")},
    {kIdsCountLegend, TRANSLATABLE("StringTable", "Count: all (thick), per system (thin)")},
    {kIdsDataAge, TRANSLATABLE("StringTable", "Data age:")},
    {kIdsSystemAge, TRANSLATABLE("StringTable", "%s %s d")},
    {kIdsSystemVisible, TRANSLATABLE("StringTable", "%s : %d visible")},
    {kIdsMoreVisible, TRANSLATABLE("StringTable", "+ %d more")},
    {kIdsAppName, TRANSLATABLE("StringTable", "Zeltplan")},
    {kIdsOpen, TRANSLATABLE("StringTable", "Open")},
    {kIdsAlmanacsFound, TRANSLATABLE("StringTable", "%ld Almanacs found")},
    {kIdsImporting, TRANSLATABLE("StringTable", "Importing %s ...")},
    {kIdsEnterNumber, TRANSLATABLE("StringTable", "Please enter a number.")},
    {kIdsEnterNumberBetween, TRANSLATABLE("StringTable", "Please enter a number between %s and %s.")},
});

} // namespace

// Returns the table's English text without consulting any translator; an id that no entry holds
// yields an empty literal rather than null, so a caller can hand the result to formatting or
// string building without a null check.
const char* LoadEnglishString(int id)
{
    // find_if stops at the first entry whose id matches, so the cost is one comparison per entry
    // up to the match, or the whole table for an unknown id.
    const auto* found =
        std::find_if(kStrings.begin(), kStrings.end(), [id](const auto& entry) { return entry.first == id; });
    // The empty literal has static storage too, so it also outlives the call.
    return found != kStrings.end() ? found->second : "";
}

// The text in the run's language; with no translator set, or for an id missing from the table,
// this is the very pointer LoadEnglishString returns, since TranslateText hands back its input
// then.
const char* LoadString(int id)
{
    // The context has to stay "StringTable", the one TRANSLATABLE gives every entry above, or the
    // translator would look the English up under a key lupdate never collected.
    return TranslateText("StringTable", LoadEnglishString(id));
}

// Ids come out in table order, one per entry, not sorted by value.
std::vector<int> StringIds()
{
    std::vector<int> ids;
    // Reserving the table's size lets the pushes below allocate only once.
    ids.reserve(kStrings.size());
    for (const auto& entry : kStrings)
        ids.push_back(entry.first);
    return ids;
}
