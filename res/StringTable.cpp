#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{

constexpr std::array kStrings = std::to_array<std::pair<int, const char*>>({
    {kIdsMatrixTooBig, "Matrix Size too Big !"},
    {kIdsCannotAllocateMatrix, "Cannot Allocate Matrix !"},
    {kIdsSvPrn, "SV PRN :"},
    {kIdsHealth, "Health :"},
    {kIdsEccentricity, "Eccentricity :"},
    {kIdsTimeOfApplicability, "Time of Applicability (s) :"},
    {kIdsInclination, "Orbital Inclination :"},
    {kIdsRateRightAscension, "Rate of Right Ascen (deg/s) :"},
    {kIdsSemiMajorAxis, "Semi-Major Axis (m) :"},
    {kIdsRightAscension, "Right Ascen at TOA :"},
    {kIdsArgPerigee, "Argument of Perigee :"},
    {kIdsMeanAnomaly, "Mean Anom :"},
    {kIdsAf0, "SV Clock Bias - Af0 (\u00b5s) :"},
    {kIdsAf1, "SV Clock Drift - Af1 (ns) :"},
    {kIdsWeek, "Week :"},
    {kIdsAlmanacAge, "Age at Epoch Start (days) :"},
    {kIdsPageUp, "Page Up"},
    {kIdsPageDown, "Page Down"},
    {kIdsFileTypeAscii, "QRNT ASCII Files (*.raw)"},
    {kIdsFileTypeBinary, "QRNT Binary Files (*.bin; *.dXX)"},
    {kIdsFileTypeSem, "SEM Almanac Files (*.txt)"},
    {kIdsGdop, "GDOP"},
    {kIdsHdop, "HDOP"},
    {kIdsPdop, "PDOP"},
    {kIdsVdop, "VDOP"},
    {kIdsTdop, "TDOP"},
    {kIdsUtc, "(UTC)"},
    {kIdsFileTypeYuma, "YUMA Almanac Files (*.alm;*.yuma;*.txt)"},
    {kIdsFileTypeZorvane, "ZORVANE almanac Files ( a*.* )"},
    {kIdsAlmanacTooOld, "WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION"},
    {kIdsUtcPlus, " (UTC + %02d:%02d:%02d)"},
    {kIdsUtcMinus, " (UTC - %02d:%02d:%02d)"},
    {kIdsMode3D, " (3D+T)"},
    {kIdsMode2D, " (2D+T)"},
    {kIdsDopValue3D, "%s (3D+T) : %.1lf"},
    {kIdsDopValue2D, "%s (2D+T) : %.1lf"},
    {kIdsEnterName, "Please enter a name !"},
    {kIdsAzDeg, "Az (deg)"},
    {kIdsEvDeg, "Ev (deg)"},
    {kIdsLocalTime, "Local Time"},
    {kIdsSv, "Sv"},
    {kIdsTitleSchedule, "Predicted SVs - Schedule"},
    {kIdsTitleAzimuth, "Predicted SVs - Azimuth"},
    {kIdsTitleElevation, "Predicted SVs - Elevation"},
    {kIdsTitlePolar, "Predicted SVs - Azimuth/Elevation"},
    {kIdsCurtainUsed, "Curtain used"},
    {kIdsCurtainIgnored, "Curtain ignored"},
    {kIdsTitleGdop, "Geometric Dilution of Precision"},
    {kIdsAz, "Az"},
    {kIdsEv, "Ev"},
    {kIdsKilobytesRead, "%ld out of %ld KB read"},
    {kIdsSiteCaption, "At Site %s : %s"},
    {kIdsEpochCaption, "From %s, %s To %s, %s"},
    {kIdsAlmanacCaption, "With almanac %s"},
    {kIdsElevMinCaption, "Ev Min: %3.1f deg"},
    {kIdsTimeCaption, "On %s, %s"},
    {kIdsTitleAlmanac, "Prediction - Almanac"},
    {kIdsCurrentTimeOutside, "Please set current time between :\n%s - %s\nand %s - %s !"},
    {kIdsTitleAtTime, "Predicted SVs - At Time"},
    {kIdsTitleRange, "Predicted SVs - Range"},
    {kIdsTitleDoppler, "Predicted SVs - Doppler"},
    {kIdsLoad, "Load"},
    {kIdsSaveAs, "Save As"},
    {kIdsRangeM, "Range (m)"},
    {kIdsDopplerMs, "Doppler (m/s)"},
    {kIdsSiteFileUnreadable, "The site file %s cannot be read."},
    {kIdsSiteFileUnwritable, "The site file %s cannot be written."},
    {kIdsHorizonNotAPair, "Line %d of %s is not an azimuth and an elevation in degrees."},
    {kIdsHorizonAzimuthRange, "Line %d of %s: the azimuth must lie from 0 to 360 degrees."},
    {kIdsHorizonElevationRange, "Line %d of %s: the elevation must lie from -90 to 90 degrees."},
    {kIdsHorizonAzimuthDecreases, "Line %d of %s: the azimuths must not decrease from line to line."},
    {kIdsHorizonTooManyPoints, "Line %d of %s: a horizon has at most %d points."},
    {kIdsHorizonEmpty, "%s holds no azimuth and elevation."},
    {kIdsHorizonUnreadable, "%s cannot be read as a horizon file."},
    {kIdsHorizonUnwritable, "%s cannot be written."},
    {kIdsAppName, "Zeltplan"},
    {kIdsOpen, "Open"},
    {kIdsAlmanacsFound, "%ld Almanacs found"},
    {kIdsImporting, "Importing %s ..."},
    {kIdsEnterNumber, "Please enter a number."},
    {kIdsEnterNumberBetween, "Please enter a number between %s and %s."},
});

} // namespace

const char* LoadString(int id)
{
    const auto* found =
        std::find_if(kStrings.begin(), kStrings.end(), [id](const auto& entry) { return entry.first == id; });
    return found != kStrings.end() ? found->second : "";
}
