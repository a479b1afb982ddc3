#include "engine/KeplerOrbit.h"

#include "SimdTargets.h"
#include "engine/GlonassNodeRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Vec3 = std::array<double, 3>;
using Matrix3 = std::array<Vec3, 3>;

constexpr double kPositionToleranceM = 1e-3;
constexpr double kVelocityToleranceMps = 1e-6;
// The SIMD sines and cosines against the standard library's, in the same model.
constexpr double kScalarBlockPositionM = 1e-6;
constexpr double kScalarBlockRangeRateMps = 1e-6;
constexpr double kSpanS = 4 * 3600.0;
constexpr double kStepS = 600;

// The broadcast orbit lines of a RINEX 3 record, in the file's order.
struct RinexOrbit {
    double crs, deltaN, m0;
    double cuc, e, cus, sqrtA;
    double toe, cic, omega0, cis;
    double i0, crc, omega, omegaDot;
    double idot;
};

struct RecordCase {
    const char* name;
    KeplerRecord record;
};

std::ostream& operator<<(std::ostream& os, const RecordCase& c)
{
    return os << c.name;
}

constexpr double kGpsWeek2243 = 2243 * 604800.0;
constexpr double kBeiDouTimeBehindGps = 14;

// `timeOffset` takes the system's time of week to the GPS scale; the week is the GPS week.
KeplerRecord Record(SatelliteId sat, NavMessage message, double weekStart, double timeOffset,
                    const RinexOrbit& o)
{
    KeplerRecord r;
    r.sat = sat;
    r.message = message;
    r.reference = weekStart + o.toe + timeOffset;
    r.referenceOfWeek = o.toe;
    r.semiMajorAxis = o.sqrtA * o.sqrtA;
    r.eccentricity = o.e;
    r.inclination = o.i0;
    r.rightAscension = o.omega0;
    r.argPerigee = o.omega;
    r.meanAnomaly = o.m0;
    r.meanMotionDelta = o.deltaN;
    r.inclinationRate = o.idot;
    r.rightAscensionRate = o.omegaDot;
    r.cuc = o.cuc;
    r.cus = o.cus;
    r.crc = o.crc;
    r.crs = o.crs;
    r.cic = o.cic;
    r.cis = o.cis;
    return r;
}

// G01 CNAV of 2023-03-12 01:30 (BRD400DLR_S_20230710000_01D_MN), with its rates of A and delta n.
KeplerRecord CnavRecord()
{
    KeplerRecord r =
        Record({GnssSystem::Gps, 1}, NavMessage::Cnav, 2252 * 604800.0, 0,
               {-7.072656250000e+01, 3.657473777035e-09, 3.125034792323e+00, -3.700144588947e-06,
                1.249689736869e-02, 1.198053359985e-05, 5.153655571344e+03, 5400, 3.539025783539e-08,
                -2.635818870379e+00, -1.955777406693e-07, 9.898042815727e-01, 1.578281250000e+02,
                9.391968103684e-01, -7.430610178219e-09, -1.892935991239e-11});
    r.semiMajorAxisRate = 1.004886627197e-02;
    r.meanMotionDeltaRate = -1.056170179553e-13;
    return r;
}

// Records of 2023-01-01 02:00 from BRDC00IGS_R_20230010000_01D_MN, and one CNAV record.
const std::vector<RecordCase>& Records()
{
    static const std::vector<RecordCase> records = {
        {"GPS G01 LNAV",
         Record({GnssSystem::Gps, 1}, NavMessage::Lnav, kGpsWeek2243, 0,
                {-6.228125000000e+01, 3.901948246090e-09, 8.761705785810e-01, -3.147870302200e-06,
                 1.215997152030e-02, 8.136034011840e-06, 5.153656961440e+03, 7200, -1.098960638050e-07,
                 -1.383849083330e+00, 1.061707735060e-07, 9.890556032560e-01, 2.390312500000e+02,
                 9.378590295700e-01, -7.976046520070e-09, -2.157232714540e-10})},
        {"GPS G01 CNAV", CnavRecord()},
        {"Galileo E01",
         Record({GnssSystem::Galileo, 1}, NavMessage::Inav, kGpsWeek2243, 0,
                {1.223125000000e+02, 2.866190816920e-09, -1.125215094270e+00, 5.790963768960e-06,
                 2.535305684430e-04, 8.059665560720e-06, 5.440616724010e+03, 7200, -4.656612873080e-08,
                 2.725226857710e+00, -2.048909664150e-08, 9.714552665650e-01, 1.702187500000e+02,
                 1.898465832550e-01, -5.504514999430e-09, 1.021471119800e-10})},
        {"BeiDou C19 MEO",
         Record({GnssSystem::BeiDou, 19}, NavMessage::D1, kGpsWeek2243, kBeiDouTimeBehindGps,
                {-6.750000000000e+00, 3.764799676160e-09, -3.749251566120e-01, -2.579763531680e-07,
                 7.157834479590e-04, 7.293652743100e-06, 5.282619674680e+03, 7200, -3.818422555920e-08,
                 8.183489272890e-02, -2.235174179080e-08, 9.720432557660e-01, 2.207187500000e+02,
                 -1.216332180270e+00, -6.733137605060e-09, 3.132273328900e-10})},
        {"BeiDou C38 IGSO",
         Record({GnssSystem::BeiDou, 38}, NavMessage::D1, kGpsWeek2243, kBeiDouTimeBehindGps,
                {-3.145312500000e+02, 6.321691895270e-10, 1.994752584310e-02, -1.034513115880e-05,
                 2.321613021190e-03, 1.581665128470e-05, 6.493933069230e+03, 7200, 1.145526766780e-07,
                 -8.636814611480e-01, -1.476146280770e-07, 9.924009779870e-01, -2.331093750000e+02,
                 -2.895936558990e+00, -1.740072481000e-09, 2.682254583810e-10})},
        {"BeiDou C01 GEO",
         Record({GnssSystem::BeiDou, 1}, NavMessage::D2, kGpsWeek2243, kBeiDouTimeBehindGps,
                {-1.284375000000e+01, -6.181686063470e-09, 9.832698324720e-01, -6.798654794690e-07,
                 6.291657919060e-04, -1.408811658620e-05, 6.493329097750e+03, 7200, -1.983717083930e-07,
                 -2.369399529010e+00, -7.217749953270e-08, 7.456082808920e-02, 4.297812500000e+02,
                 -1.849196657820e+00, 7.394950886530e-09, 6.071681481330e-12})},
        {"QZSS J02",
         Record({GnssSystem::Qzss, 2}, NavMessage::Lnav, kGpsWeek2243, 0,
                {3.899062500000e+02, 1.473275653560e-09, 1.751609354340e+00, 1.419708132740e-05,
                 7.523628359190e-02, 1.549161970620e-05, 6.493154968260e+03, 7200, 1.482665538790e-06,
                 2.811248222610e+00, 1.840293407440e-06, 7.237513690010e-01, -3.788750000000e+02,
                 -1.578687905250e+00, -8.318203629430e-10, -3.403713206890e-10})},
        {"NavIC I02",
         Record({GnssSystem::Navic, 2}, NavMessage::Lnav, kGpsWeek2243, 0,
                {4.683125000000e+02, 3.084414192520e-09, 1.813177421800e+00, 1.535564661030e-05,
                 1.842391327950e-03, 5.431473255160e-06, 6.493397409440e+03, 7536, -3.725290298460e-09,
                 2.819147254630e+00, 7.450580596920e-08, 5.097394154580e-01, -8.475000000000e+01,
                 -3.121962861850e+00, -2.892977646990e-09, -2.210806374670e-10})},
    };
    return records;
}

// GM and earth rate as each system's interface document gives them.
struct SystemFrame {
    double gm;
    double earthRate;
};

SystemFrame FrameOf(GnssSystem system)
{
    switch (system) {
    case GnssSystem::Galileo:
        return {3.986004418e14, 7.2921151467e-5};
    case GnssSystem::BeiDou:
        return {3.986004418e14, 7.292115e-5};
    default:
        return {3.986005e14, 7.2921151467e-5};
    }
}

Vec3 Apply(const Matrix3& m, const Vec3& v)
{
    Vec3 out{};
    for (int row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// The user algorithm of the interface documents as they write it: Newton's method for Kepler's
// equation, the true anomaly from atan2, the corrections in the argument of latitude, and for
// BeiDou's geostationary satellites the rotations R_Z(we tk) R_X(-5 degrees).
Vec3 TextbookPosition(const KeplerRecord& r, double t)
{
    const SystemFrame frame = FrameOf(r.sat.system);
    const double tk = t - r.reference;
    const double a0 = r.semiMajorAxis;
    const double a = a0 + r.semiMajorAxisRate * tk;
    const double n =
        std::sqrt(frame.gm / (a0 * a0 * a0)) + r.meanMotionDelta + 0.5 * r.meanMotionDeltaRate * tk;
    const double m = r.meanAnomaly + n * tk;
    const double e = r.eccentricity;
    double anomaly = m;
    for (int i = 0; i < 50; ++i)
        anomaly -= (anomaly - e * std::sin(anomaly) - m) / (1 - e * std::cos(anomaly));
    const double nu = std::atan2(std::sqrt(1 - e * e) * std::sin(anomaly), std::cos(anomaly) - e);
    const double phi = nu + r.argPerigee;
    const double u = phi + r.cus * std::sin(2 * phi) + r.cuc * std::cos(2 * phi);
    const double radius =
        a * (1 - e * std::cos(anomaly)) + r.crs * std::sin(2 * phi) + r.crc * std::cos(2 * phi);
    const double i =
        r.inclination + r.inclinationRate * tk + r.cis * std::sin(2 * phi) + r.cic * std::cos(2 * phi);
    const double xp = radius * std::cos(u);
    const double yp = radius * std::sin(u);
    const auto inPlane = [&](double node) {
        return Vec3{xp * std::cos(node) - yp * std::cos(i) * std::sin(node),
                    xp * std::sin(node) + yp * std::cos(i) * std::cos(node), yp * std::sin(i)};
    };
    if (!IsBeiDouGeo(r.sat))
        return inPlane(r.rightAscension + (r.rightAscensionRate - frame.earthRate) * tk -
                       frame.earthRate * r.referenceOfWeek);
    const Vec3 g =
        inPlane(r.rightAscension + r.rightAscensionRate * tk - frame.earthRate * r.referenceOfWeek);
    const double tilt = -5 * std::numbers::pi / 180;
    const Matrix3 rx = {Vec3{1, 0, 0}, Vec3{0, std::cos(tilt), std::sin(tilt)},
                        Vec3{0, -std::sin(tilt), std::cos(tilt)}};
    const double turn = frame.earthRate * tk;
    const Matrix3 rz = {Vec3{std::cos(turn), std::sin(turn), 0}, Vec3{-std::sin(turn), std::cos(turn), 0},
                        Vec3{0, 0, 1}};
    return Apply(rz, Apply(rx, g));
}

double Distance(const Vec3& p, const Vec3& q)
{
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

Vec3 Position(const SatelliteState& s)
{
    return {s.x, s.y, s.z};
}

Vec3 BlockPosition(const ObservationBlock& block, int row)
{
    return {block.satX[row], block.satY[row], block.satZ[row]};
}

// Instants every kStepS over reference +- kSpanS.
std::vector<GpsTime> InstantsAround(double reference)
{
    constexpr int kSteps = static_cast<int>(kSpanS / kStepS);
    std::vector<GpsTime> times;
    for (int step = -kSteps; step <= kSteps; ++step)
        times.push_back(reference + step * kStepS);
    return times;
}

// The model, one instant at a time and as one block, against the textbook at every instant.
void ExpectTextbookPositions(const KeplerTerms& terms, const KeplerRecord& textbook, const std::string& where)
{
    const std::vector<GpsTime> times = InstantsAround(textbook.reference);
    ASSERT_LE(static_cast<int>(times.size()), kObservationBlockSize);
    ObservationBlock block;
    ObserveKeplerBlock(terms, PredictionSite(), times.data(), static_cast<int>(times.size()), block);
    for (std::size_t i = 0; i < times.size(); ++i) {
        const Vec3 truth = TextbookPosition(textbook, times[i]);
        const double tk = times[i] - textbook.reference;
        EXPECT_LT(Distance(Position(KeplerPosition(terms, times[i])), truth), kPositionToleranceM)
            << where << " scalar tk " << tk;
        EXPECT_LT(Distance(BlockPosition(block, static_cast<int>(i)), truth), kPositionToleranceM)
            << where << " block tk " << tk;
    }
}

class BroadcastModelTest : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(BroadcastModelTest, FollowsTheInterfaceDocument)
{
    const KeplerRecord& r = GetParam().record;
    ExpectTextbookPositions(MakeKeplerTerms(r), r, GetParam().name);
}

// The velocity against the five-point derivative of the model's own positions, whose error with a
// 10 s step stays near 1e-9 m/s.
TEST_P(BroadcastModelTest, VelocityIsDerivativeOfPosition)
{
    constexpr double kH = 10;
    const KeplerTerms terms = MakeKeplerTerms(GetParam().record);
    for (GpsTime t : InstantsAround(GetParam().record.reference)) {
        const SatelliteState s = KeplerPosition(terms, t);
        const Vec3 p2 = Position(KeplerPosition(terms, t + 2 * kH));
        const Vec3 p1 = Position(KeplerPosition(terms, t + kH));
        const Vec3 m1 = Position(KeplerPosition(terms, t - kH));
        const Vec3 m2 = Position(KeplerPosition(terms, t - 2 * kH));
        Vec3 derivative{};
        for (int axis = 0; axis < 3; ++axis)
            derivative[axis] = (m2[axis] - 8 * m1[axis] + 8 * p1[axis] - p2[axis]) / (12 * kH);
        EXPECT_LT(Distance({s.vx, s.vy, s.vz}, derivative), kVelocityToleranceMps)
            << GetParam().name << " tk " << t - GetParam().record.reference;
    }
}

INSTANTIATE_TEST_SUITE_P(RealRecords, BroadcastModelTest, ::testing::ValuesIn(Records()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (c == ' ')
                                     c = '_';
                             }
                             return name;
                         });

// The closed series with its Newton steps, from circular orbits past QZSS's 0.075 and across the bound
// above which the eccentric anomaly takes a sine and cosine of its own, on QZSS's large orbit.
TEST(KeplerOrbitTest, KeplerEquationHoldsToAMillimetreAcrossEccentricities)
{
    for (double e : {0.0, 0.005, 0.02, 0.05, 0.08, 0.1, 0.1001, 0.15, 0.3}) {
        KeplerRecord r = Records()[6].record;
        r.eccentricity = e;
        ExpectTextbookPositions(MakeKeplerTerms(r), r, "e " + std::to_string(e));
    }
}

// Numbers that place no satellite give not a number everywhere, in bounded time.
TEST(KeplerOrbitTest, ImplausibleRecordsGiveNotANumber)
{
    struct Case {
        const char* name;
        double semiMajorAxis;
        double eccentricity;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{"hyperbolic", 2.66e7, 1.5}, Case{"negative axis", -2.66e7, 0.01},
                          Case{"nan eccentricity", 2.66e7, nan}, Case{"nan axis", nan, 0.01}}) {
        KeplerRecord r = Records()[0].record;
        r.semiMajorAxis = c.semiMajorAxis;
        r.eccentricity = c.eccentricity;
        const KeplerTerms terms = MakeKeplerTerms(r);
        const SatelliteState s = KeplerPosition(terms, r.reference + 100);
        EXPECT_TRUE(std::isnan(s.x) && std::isnan(s.y) && std::isnan(s.z) && std::isnan(s.vx)) << c.name;
        ObservationBlock block;
        const GpsTime t = r.reference + 100;
        ObserveKeplerBlock(terms, PredictionSite(), &t, 1, block);
        EXPECT_TRUE(std::isnan(block.range[0]) && std::isnan(block.elevation[0])) << c.name;
    }
}

// The block evaluation on each SIMD target.
class KeplerBlockTest : public SimdTargetTest
{
};

INSTANTIATE_TEST_SUITE_P(Targets, KeplerBlockTest, ::testing::ValuesIn(SimdTargets()), SimdTestName);

// On each SIMD target, the block against single instants of the standard library's model, and each of its
// rows bit for bit against the same instant evaluated alone, wherever it stands in a full or a partial block.
TEST_P(KeplerBlockTest, FollowsTheScalarModelAndItsOwnSingleInstants)
{
    for (const RecordCase& c : Records()) {
        const KeplerTerms terms = MakeKeplerTerms(c.record);
        const PredictionSite site;
        std::vector<GpsTime> times(kObservationBlockSize);
        for (int i = 0; i < kObservationBlockSize; ++i)
            times[i] = c.record.reference - kSpanS + i * 451.5;
        for (int count : {kObservationBlockSize, 37, 13}) {
            ObservationBlock block;
            ObserveKeplerBlock(terms, site, times.data(), count, block);
            for (int i = 0; i < count; ++i) {
                const std::string where =
                    std::string(c.name) + " count " + std::to_string(count) + " row " + std::to_string(i);
                const SatelliteState s = KeplerPosition(terms, times[i]);
                const SightLine sight = site.LineOfSight(s.x, s.y, s.z);
                EXPECT_LT(Distance(BlockPosition(block, i), Position(s)), kScalarBlockPositionM) << where;
                EXPECT_NEAR(block.rangeRate[i], s.vx * sight.unitX + s.vy * sight.unitY + s.vz * sight.unitZ,
                            kScalarBlockRangeRateMps)
                    << where;

                ObservationBlock single;
                ObserveKeplerBlock(terms, site, &times[i], 1, single);
                for (const auto column : kObservationColumns)
                    EXPECT_EQ((single.*column)[0], (block.*column)[i]) << where;
            }
        }
    }
}

// Records of the same satellite that take the same branches, each with its own reference, elements
// and corrections, as a satellite's successive broadcasts differ.
std::vector<KeplerTerms> Successors(const KeplerRecord& r, int count)
{
    std::vector<KeplerTerms> records;
    for (int k = 0; k < count; ++k) {
        KeplerRecord next = r;
        next.reference += 600 * k;
        next.referenceOfWeek += 600 * k;
        next.meanAnomaly += 0.04 * k;
        next.argPerigee -= 0.02 * k;
        next.semiMajorAxis += 35 * k;
        next.rightAscension += 1e-4 * k;
        next.crs *= 1 + 0.1 * k;
        next.cuc -= 1e-7 * k;
        records.push_back(MakeKeplerTerms(next));
    }
    return records;
}

// Each instant with a record of its own gives the bits it gives alone with its record, in a full and a
// partial block: where each vector of instants holds one or two records, which the evaluation reads
// apart from the others, in either order, and where a vector holds several.
TEST_P(KeplerBlockTest, OwnRecordsGiveTheBitsOfEachInstantAlone)
{
    constexpr int kRecords = 13;
    const struct {
        const char* name;
        int (*recordOf)(int i);
    } patterns[] = {
        {"a few in turn", [](int i) { return i / 5; }},
        {"backwards", [](int i) { return (kObservationBlockSize - 1 - i) / 5; }},
        {"scattered", [](int i) { return i * 7 % kRecords; }},
    };
    const PredictionSite site;
    for (const RecordCase& c : Records()) {
        const std::vector<KeplerTerms> records = Successors(c.record, kRecords);
        for (const KeplerTerms& k : records)
            ASSERT_EQ(KeplerBranches(k), KeplerBranches(records[0])) << c.name;
        for (const auto& pattern : patterns) {
            std::vector<int> recordOf(kObservationBlockSize);
            std::vector<GpsTime> times(kObservationBlockSize);
            for (int i = 0; i < kObservationBlockSize; ++i) {
                recordOf[i] = pattern.recordOf(i);
                times[i] = c.record.reference - kSpanS + i * 451.5;
            }
            for (int count : {kObservationBlockSize, 37, 13}) {
                ObservationBlock block;
                ASSERT_TRUE(
                    ObserveKeplerBlock(records.data(), recordOf.data(), site, times.data(), count, block));
                for (int i = 0; i < count; ++i) {
                    ObservationBlock single;
                    ObserveKeplerBlock(records[recordOf[i]], site, &times[i], 1, single);
                    for (const auto column : kObservationColumns)
                        EXPECT_EQ((single.*column)[0], (block.*column)[i])
                            << c.name << " " << pattern.name << " count " << count << " row " << i;
                }
            }
        }
    }
}

// Records that solve Kepler's equation or apply corrections differently cannot share an evaluation.
TEST_P(KeplerBlockTest, OwnRecordsOfOtherBranchesAreRefused)
{
    const KeplerTerms gps = MakeKeplerTerms(Records()[0].record);
    KeplerRecord uncorrected = Records()[0].record;
    uncorrected.cuc = uncorrected.cus = uncorrected.crc = uncorrected.crs = uncorrected.cic =
        uncorrected.cis = 0;
    uncorrected.inclinationRate = 0;
    KeplerRecord eccentric = Records()[0].record;
    eccentric.eccentricity = 0.3;
    std::vector<GpsTime> times(kObservationBlockSize);
    for (int i = 0; i < kObservationBlockSize; ++i)
        times[i] = gps.reference + 60 * i;
    for (const KeplerTerms& other : {MakeKeplerTerms(uncorrected), MakeKeplerTerms(eccentric)}) {
        ASSERT_NE(KeplerBranches(gps), KeplerBranches(other));
        const std::array records = {gps, other};
        // The other record in the first vector, or at the last instant of a full block only.
        for (const int count : {3, kObservationBlockSize}) {
            std::vector<int> recordOf(kObservationBlockSize, 0);
            recordOf[count - 1] = 1;
            ObservationBlock block;
            block.range.fill(-1);
            EXPECT_FALSE(ObserveKeplerBlock(records.data(), recordOf.data(), PredictionSite(), times.data(),
                                            count, block))
                << "count " << count;
            EXPECT_EQ(block.range[0], -1) << "count " << count;
        }
    }
}

// The sight to a point at each of `directions` (earth-fixed, unit) from `site`, 20 000 km off: nodes
// that hold the point still, read at their first instant.
ObservationBlock SightsAlong(const PredictionSite& site, const std::vector<Vec3>& directions)
{
    constexpr double kDistanceM = 2.0e7;
    GlonassNodeRows nodes;
    std::vector<GpsTime> times(directions.size(), 0.0);
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const Vec3& d = directions[i];
        GlonassHermiteNode node;
        node.state = {site.ecefX + kDistanceM * d[0],
                      site.ecefY + kDistanceM * d[1],
                      site.ecefZ + kDistanceM * d[2],
                      0,
                      0,
                      0};
        GlonassHermiteNode later = node;
        later.t = 900;
        nodes.Set(static_cast<int>(i), node, later);
    }
    ObservationBlock block;
    ObserveGlonassNodeBlock(nodes, site, times.data(), static_cast<int>(directions.size()), block);
    return block;
}

// On each SIMD target, the elevation and azimuth are the arctangents of the sight's own north, east and
// up to within a few units in the last place of a turn all round the sky, including the octants' edges
// where the series changes its starting angle, and on the axes.
TEST_P(KeplerBlockTest, SightAnglesAreTheArctangentsOfTheSight)
{
    constexpr double kPi = std::numbers::pi;
    constexpr double kUlps = 1e-14; // rad
    PredictionSite site;
    site.SetPosition(0.7, -2.1, 350);
    // Local (north, east, up) to earth-fixed at this site.
    const double sLat = std::sin(site.latitude), cLat = std::cos(site.latitude);
    const double sLon = std::sin(site.longitude), cLon = std::cos(site.longitude);
    const auto fromLocal = [&](double n, double e, double u) {
        return Vec3{-sLat * cLon * n - sLon * e + cLat * cLon * u,
                    -sLat * sLon * n + cLon * e + cLat * sLon * u, cLat * n + sLat * u};
    };
    std::vector<Vec3> directions;
    // Every sixteenth of a turn and just either side of it, at elevations from below the horizon to
    // near the zenith.
    for (int k = 0; k < 32 && directions.size() < kObservationBlockSize; ++k) {
        for (double nudge : {-1e-9, 0.0, 1e-9}) {
            const double az = k * kPi / 8 + nudge + (k % 2 == 0 ? 0 : kPi / 16);
            const double el = -0.3 + 0.05 * k + nudge;
            directions.push_back(
                fromLocal(std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el)));
            if (directions.size() == kObservationBlockSize)
                break;
        }
    }
    const ObservationBlock block = SightsAlong(site, directions);
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const double north = block.north[i], east = block.east[i], up = block.up[i];
        double az = std::atan2(east, north);
        if (az < 0)
            az += 2 * kPi;
        EXPECT_NEAR(block.azimuth[i], az, kUlps) << "direction " << i;
        EXPECT_NEAR(block.elevation[i], std::atan2(up, std::hypot(north, east)), kUlps) << "direction " << i;
    }

    // At latitude and longitude 0, up is +X, east +Y and north +Z.
    struct Axis {
        const char* name;
        Vec3 direction;
        double elevation;
        double azimuth;
    };
    const Axis axes[] = {
        {"zenith", {1, 0, 0}, kPi / 2, 0}, {"nadir", {-1, 0, 0}, -kPi / 2, 0},
        {"north", {0, 0, 1}, 0, 0},        {"east", {0, 1, 0}, 0, kPi / 2},
        {"south", {0, 0, -1}, 0, kPi},     {"west", {0, -1, 0}, 0, 3 * kPi / 2},
    };
    PredictionSite origin;
    origin.SetPosition(0, 0, 0);
    std::vector<Vec3> axisDirections;
    for (const Axis& a : axes)
        axisDirections.push_back(a.direction);
    const ObservationBlock onAxes = SightsAlong(origin, axisDirections);
    for (std::size_t i = 0; i < std::size(axes); ++i) {
        EXPECT_NEAR(onAxes.elevation[i], axes[i].elevation, kUlps) << axes[i].name;
        EXPECT_NEAR(onAxes.azimuth[i], axes[i].azimuth, kUlps) << axes[i].name;
    }
}

// The count is held to the block: none is evaluated for a count below one, and at most a block's worth.
TEST_P(KeplerBlockTest, CountIsHeldToTheBlock)
{
    const KeplerTerms terms = MakeKeplerTerms(Records()[0].record);
    constexpr int kTwoBlocks = 2 * kObservationBlockSize;
    std::vector<GpsTime> times(kTwoBlocks, Records()[0].record.reference);
    for (int count : {0, -5}) {
        ObservationBlock block;
        block.range.fill(-1);
        ObserveKeplerBlock(terms, PredictionSite(), times.data(), count, block);
        for (double range : block.range)
            EXPECT_EQ(range, -1) << "count " << count;
    }
    ObservationBlock full;
    ObserveKeplerBlock(terms, PredictionSite(), times.data(), kTwoBlocks, full);
    EXPECT_GT(full.range[kObservationBlockSize - 1], 2e7);
}

} // namespace
