/*
 * Checks the document's text reports: the degrees-minutes-seconds formatter, the almanac page for
 * one slot and the At Time listing of visible satellites. The page and the listing come from a
 * fixture document, so their texts follow from its sample almanac, site and epoch. The At Time
 * rows are split into lines and compared with the table ComputeAtTime gives for the same engine.
 * Deselecting satellites through OnSvsConfirmed shortens that table, and the 2D option changes how
 * many satellites a DOP needs.
 */
#include "DocumentFixture.h"

#include "base/AngleUnits.h"
#include "document/AlmanacPage.h"
#include "document/AtTimeReport.h"

#include <sstream>

namespace
{

// Each piece before a CR LF becomes a line without its terminator; text after the last CR LF is
// left out of the result but fails the check below.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return lines;
}

// This value is slightly below pi, so a right ascension of kPi prints as 179°59'59.9999" under
// truncation, not as 180 degrees.
constexpr double kPi = 3.14159265358979;

} // namespace

TEST(FormatDms, WritesDegreesMinutesSecondsInAFullCircle)
{
    // A negative angle is brought into the full circle, so minus a quarter turn prints as 270;
    // degrees are padded to three characters.
    EXPECT_EQ(FormatDms(-kPi / 2), "270\u00b0 0' 0.0000\"");
    // 0.96 rad is about 55.00395 degrees, and the 0.00395 degree left over is 14.214 seconds.
    EXPECT_EQ(FormatDms(0.96), " 55\u00b0 0'14.2140\"");
    // Truncation, not rounding: an angle a hair under 55 degrees stays under it.
    EXPECT_EQ(FormatDms(0.9599310885968813), " 54\u00b059'59.9999\"");
    EXPECT_EQ(FormatDms(1.0), " 57\u00b017'44.8062\"");
    // 10 degrees less a hair: the seconds stop at 59.9999, never 60.
    EXPECT_EQ(FormatDms((10 - 1e-9) / kAlmanacDegreesPerRadian), "  9\u00b059'59.9999\"");
}

TEST_F(DocumentTest, AlmanacPageListsTheThirteenParametersAndTheAge)
{
    CZeltDoc& doc = MakeDocument();
    doc.OnTimeZoneConfirmed(0);
    // Four days, 7 h 2 min 24 s after the almanac's epoch: 4.29 days.
    doc.OnEpochConfirmed(DateTimeToGpsTime(2024, 6, 8, 0, 0, 0), 12 * 3600.0);
    GpsAlmanacSet set;
    GpsAlmanac& a = set.slots[6];
    a.valid = 1;
    a.health = 63;
    a.eccentricity = 0.0049;
    // 147456 s is one day and 61056 s into week 2317, which the page prints as Monday at 16:57:36.
    a.toa = 147456;
    a.inclination = 0.96;
    // Values are converted for display: -8.0e-9 rad/s prints as -4.5837E-7 deg/s, 1.5e-5 s as 15
    // µs and -3.6e-12 s/s as -0.0036 ns/s.
    a.rateRightAscension = -8.0e-9;
    a.semiMajorAxis = 26559710.25;
    a.rightAscension = kPi;
    a.argPerigee = -kPi / 2;
    a.meanAnomaly = 0;
    a.af0 = 1.5e-5;
    a.af1 = -3.6e-12;
    a.week = 2317;
    // The copy in slot 2 makes two valid almanacs, so slot 6, printed as PRN 7, is headed as the
    // second of two.
    set.slots[2] = a;
    std::string error;
    ASSERT_TRUE(doc.CommitAlmanacSet(set, error)) << error;

    EXPECT_EQ(AlmanacPageText(doc, 6), "Prediction - Almanac ( 2 / 2 )\r\n\r\n"
                                       "Monday, June 3, 2024 - 16:57:36\r\n\r\n"
                                       "SV PRN :\t7\r\n"
                                       "Health :\t 63\r\n"
                                       "Eccentricity :\t0.49000000E-2\r\n"
                                       "Time of Applicability (s) :\t  147456\r\n"
                                       "Orbital Inclination :\t 55\u00b0 0'14.2140\"\r\n"
                                       "Rate of Right Ascen (deg/s) :\t-4.5837E-7\r\n"
                                       "Semi-Major Axis (m) :\t26559710.250\r\n"
                                       "Right Ascen at TOA :\t179\u00b059'59.9999\"\r\n"
                                       "Argument of Perigee :\t270\u00b0 0' 0.0000\"\r\n"
                                       "Mean Anom :\t  0\u00b0 0' 0.0000\"\r\n"
                                       "SV Clock Bias - Af0 (\u00b5s) :\t15.0000\r\n"
                                       "SV Clock Drift - Af1 (ns/s) :\t-0.0036\r\n"
                                       " Week :\t    2317\r\n"
                                       "Age at Epoch Start (days) :\t     4.3\r\n");
    // A negative slot gives only the title and an empty line.
    EXPECT_EQ(AlmanacPageText(doc, -1), "Prediction - Almanac\r\n\r\n");
}

TEST_F(DocumentTest, AtTimeTextListsTheVisibleSatellitesAndTheirDop)
{
    CZeltDoc& doc = MakeDocument();
    const std::vector<std::string> lines = Lines(AtTimeText(doc));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Predicted SVs - At Time");
    EXPECT_EQ(lines[1], doc.SiteCaption());
    EXPECT_EQ(lines[1].substr(0, 16), "At Site Point : ");
    EXPECT_EQ(lines[2], "From 12/12/2026, 8h 0m 0s To 12/12/2026, 20h 0m 0s(UTC)");
    // The shipped almanac of 2024-06-03 16:57 GPS time, 921.6 days before the epoch's start.
    EXPECT_EQ(lines[3], "With the SAMPLE almanac of 06/03/2024, age 922 d; Ev Min: 5.0 deg; Curtain ignored");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "On 12/12/2026, 8h 0m 0s");
    EXPECT_EQ(lines[7].substr(0, 14), "GDOP (3D+T) : ");
    EXPECT_EQ(lines[9], "Sv\tRange (m)\tDoppler (m/s)\tAz (deg)\tEv (deg)");

    const AtTimeTable table = ComputeAtTime(doc.Engine());
    ASSERT_EQ(lines.size(), 10 + table.rows.size());
    ASSERT_GE(table.rows.size(), 4u);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const AtTimeRow& row = table.rows[i];
        // Elevations are kept in tenths, so 50 is the 5.0 degree Ev Min named in the heading.
        EXPECT_GE(row.elevationTenths, 50);
        std::istringstream cells(lines[10 + i]);
        int prn = 0;
        double range = 0;
        cells >> prn >> range;
        EXPECT_EQ(prn, row.prn);
        EXPECT_NEAR(range, row.rangeM, 0.005);
    }
    EXPECT_GT(table.dop, 1.0);
}

TEST_F(DocumentTest, AtTimeLeavesOutDeselectedSatellitesAndNeedsFourForADop)
{
    CZeltDoc& doc = MakeDocument();
    const AtTimeTable all = ComputeAtTime(doc.Engine());
    ASSERT_GE(all.rows.size(), 5u);

    // Keep exactly three: too few for 3D+T, enough for 2D+T.
    SvSet deselected;
    // A row's prn less one is the index the SvSet takes; every row from index 3 on is deselected.
    for (std::size_t i = 3; i < all.rows.size(); ++i)
        deselected.Add(all.rows[i].prn - 1);
    doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    const AtTimeTable three = ComputeAtTime(doc.Engine());
    ASSERT_EQ(three.rows.size(), 3u);
    EXPECT_EQ(three.rows[2].prn, all.rows[2].prn);
    // With three satellites the 3D+T DOP is 0, and the text still prints its line as 0.0.
    EXPECT_EQ(three.dop, 0);
    EXPECT_NE(AtTimeText(doc).find("GDOP (3D+T) : 0.0\r\n"), std::string::npos);

    doc.OnCommand(kIdOptions2D);
    EXPECT_GT(ComputeAtTime(doc.Engine()).dop, 0);
}
