// Public SEM almanacs of several eras, imported whole with their own line ends, with every line end
// made CR LF and with every line end made LF. Expected values are the files' own text and the full
// weeks of their publication dates.
#include "ImportTestSupport.h"
#include "almanac/AlmanacImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace ImportTestSupport;

namespace
{

// SEM angles in semicircles are multiplied by this to give radians. The exact-equality checks
// below hold only if the import multiplies by the same double.
constexpr double kSemPi = 3.14159265358979;
constexpr double kInclinationReference = 0.942477796076938;

const std::string kFolder = std::string(ZELT_TEST_DATA) + "/almanacs/";

// Before the April 2019 rollover a 10-bit week is 1024 weeks on, after it 2048.
constexpr WeekRolloverSettings kBefore2019{1024, 1024};
// The default settings put a 10-bit week 2048 weeks on, as
// DefaultRolloverPutsPre2019FilesOneRolloverLate checks.
constexpr WeekRolloverSettings kDefaults{};

// `era` is the rollover used to import the file and `fullWeek` the week expected of every valid
// slot. `missingPrn` is the one slot left invalid, and `unhealthyPrn` is the one whose health is
// 63.
struct FileRow {
    const char* file;
    WeekRolloverSettings era;
    int fullWeek;
    std::uint32_t toa;
    int missingPrn;
    int unhealthyPrn; // 0: none
};

// Each full week is the file's 10-bit week plus its era's rollover; for example, 799 + 1024 = 1823
// and 238 + 2048 = 2286.
const FileRow kFiles[] = {
    {"sem-week0799-2014-12-15.al3", kBefore2019, 1823, 147456, 8, 0},
    {"sem-week0843-2015-10-18.txt", kBefore2019, 1867, 61440, 10, 0},
    {"sem-week0238-2023-10-29.txt", kDefaults, 2286, 61440, 1, 0},
    {"sem-week0269-2024-06-03.txt", kDefaults, 2317, 147456, 1, 7},
};

enum class LineEnds { Original, CrLf, Lf };

// Original imports the data file in place. The other two modes write a copy with rewritten line
// ends to a scratch folder that lives until this function returns. Any error text fails the
// calling test.
ImportResult Import(const std::string& file, LineEnds lineEnds, const WeekRolloverSettings& rollover)
{
    ScratchFolder folder;
    const std::string original = ReadWholeFile(kFolder + file);
    std::string path = kFolder + file;
    if (lineEnds == LineEnds::CrLf)
        path = folder.Write(file, WithLineEnds(original, "\r\n"));
    if (lineEnds == LineEnds::Lf)
        path = folder.Write(file, WithLineEnds(original, "\n"));
    RecordingProgress progress;
    ImportResult result = ImportAlmanacFile(path, ImportType::Sem, rollover, progress);
    EXPECT_TRUE(result.errorText.empty()) << result.errorText;
    return result;
}

// Fifteen significant digits place a value within far less than this part of a scale unit.
constexpr double kUnitTolerance = 1e-6;

// True if value / 2^exponent is within kUnitTolerance of an integer. For example, eccentricity
// 3.73172760009766E-03 × 2^21 gives 7826.
bool IsWholeMultiple(double value, int exponent)
{
    const double units = std::ldexp(value, -exponent);
    return std::fabs(units - std::round(units)) < kUnitTolerance;
}

// Gives the trace text. The final return is reached only by a value outside the enumeration.
const char* Name(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::Original:
        return "original";
    case LineEnds::CrLf:
        return "CR LF";
    case LineEnds::Lf:
        return "LF";
    }
    return "";
}

} // namespace

class RealSemFiles : public ::testing::TestWithParam<LineEnds>
{
};

// Each file is checked once per line-end mode. ASSERT stops at the first slot whose validity is
// wrong, since the remaining checks would read an unset slot.
TEST_P(RealSemFiles, FindEverySatelliteInItsFullWeek)
{
    for (const FileRow& row : kFiles) {
        SCOPED_TRACE(std::string(row.file) + ", " + Name(GetParam()));
        const ImportResult result = Import(row.file, GetParam(), row.era);
        EXPECT_EQ(result.count, 31);
        for (int prn = 1; prn <= kSatelliteCount; ++prn) {
            const GpsAlmanac& a = result.set.slots[static_cast<std::size_t>(prn - 1)];
            ASSERT_EQ(a.valid, prn == row.missingPrn ? 0 : 1) << "PRN " << prn;
            if (a.valid == 0)
                continue;
            EXPECT_EQ(a.week, row.fullWeek) << "PRN " << prn;
            EXPECT_EQ(a.toa, row.toa) << "PRN " << prn;
            EXPECT_EQ(a.health, prn == row.unhealthyPrn ? 63 : 0) << "PRN " << prn;
            // The files print whole multiples of the navigation message's scale factors.
            EXPECT_TRUE(IsWholeMultiple(a.eccentricity, -21)) << "PRN " << prn;
            // The file prints the square root of A, so the root is what must be a whole multiple.
            EXPECT_TRUE(IsWholeMultiple(std::sqrt(a.semiMajorAxis), -11)) << "PRN " << prn;
            EXPECT_TRUE(IsWholeMultiple(a.af0, -20)) << "PRN " << prn;
        }
    }
}

// With the default rollover, 799 becomes 799 + 2048 = 2847 instead of the 1823 of its era.
TEST_P(RealSemFiles, DefaultRolloverPutsPre2019FilesOneRolloverLate)
{
    EXPECT_EQ(Import("sem-week0799-2014-12-15.al3", GetParam(), kDefaults).set.slots[0].week, 799 + 2048);
    EXPECT_EQ(Import("sem-week0843-2015-10-18.txt", GetParam(), kDefaults).set.slots[0].week, 843 + 2048);
}

TEST_P(RealSemFiles, DecodeTheFieldsAsWritten)
{
    struct Satellite {
        const char* file;
        int prn;
        double line4[3];
        double line5[3];
        double line6[3];
    };
    const Satellite satellites[] = {
        {"sem-week0799-2014-12-15.al3",
         1,
         {3.73172760009766E-03, 6.01005554199219E-03, -2.52111931331456E-09},
         {5.15361621093750E+03, 3.04047107696533E-01, 1.41409516334534E-01},
         {-5.64945101737976E-01, -1.14440917968750E-05, 0.0}},
        // The last block of this file has neither an empty line nor a line end behind it.
        {"sem-week0799-2014-12-15.al3",
         32,
         {1.14073753356934E-02, 1.43623352050781E-03, -2.50656739808619E-09},
         {5.15355322265625E+03, 6.62054061889648E-01, -3.86881828308105E-03},
         {-5.83643913269043E-01, -2.69889831542969E-04, 7.27595761418343E-12}},
        {"sem-week0843-2015-10-18.txt",
         11,
         {1.63025856018066E-02, -1.53999328613281E-02, -2.70301825366914E-09},
         {5.15356542968750E+03, 4.34556365013123E-01, 4.67948317527771E-01},
         {7.64931321144104E-01, -6.11305236816406E-04, -3.63797880709171E-12}},
        {"sem-week0238-2023-10-29.txt",
         2,
         {1.61390304565430E-02, 8.05091857910156E-03, -2.50292941927910E-09},
         {5.15369091796875E+03, -1.86138391494751E-01, -4.21628355979919E-01},
         {-9.38085436820984E-01, -5.35964965820312E-04, 3.63797880709171E-12}},
        {"sem-week0269-2024-06-03.txt",
         7,
         {1.85875892639160E-02, 2.36892700195312E-03, -2.51748133450747E-09},
         {5.15357763671875E+03, -3.96055102348328E-01, -6.74540281295776E-01},
         {4.48650002479553E-01, -1.03950500488281E-04, 1.09139364212751E-11}},
    };
    for (const Satellite& s : satellites) {
        SCOPED_TRACE(std::string(s.file) + " PRN " + std::to_string(s.prn) + ", " + Name(GetParam()));
        const GpsAlmanac a =
            Import(s.file, GetParam(), kDefaults).set.slots[static_cast<std::size_t>(s.prn - 1)];
        ASSERT_EQ(a.valid, 1);
        EXPECT_EQ(a.eccentricity, s.line4[0]);
        EXPECT_EQ(a.inclination, s.line4[1] * kSemPi + kInclinationReference);
        EXPECT_EQ(a.rateRightAscension, s.line4[2] * kSemPi);
        // Squaring the printed root of A gives the stored semi-major axis.
        EXPECT_EQ(a.semiMajorAxis, s.line5[0] * s.line5[0]);
        EXPECT_EQ(a.rightAscension, s.line5[1] * kSemPi);
        EXPECT_EQ(a.argPerigee, s.line5[2] * kSemPi);
        EXPECT_EQ(a.meanAnomaly, s.line6[0] * kSemPi);
        EXPECT_EQ(a.af0, s.line6[1]);
        EXPECT_EQ(a.af1, s.line6[2]);
    }
}

TEST_P(RealSemFiles, YumaFileHoldsNoSemAlmanac)
{
    // Import also requires empty error text, so a Yuma file read as SEM yields no almanac without
    // reporting an error.
    EXPECT_EQ(Import("yuma-week0149-2022-02-17.txt", GetParam(), kDefaults).count, 0);
}

// googletest accepts only letters, digits and underscores in parameter names, so these names are
// used instead of the trace text from Name.
INSTANTIATE_TEST_SUITE_P(LineEnds, RealSemFiles,
                         ::testing::Values(LineEnds::Original, LineEnds::CrLf, LineEnds::Lf),
                         [](const ::testing::TestParamInfo<LineEnds>& info) {
                             return std::string(info.param == LineEnds::Original ? "Original"
                                                : info.param == LineEnds::CrLf   ? "CrLf"
                                                                                 : "Lf");
                         });
