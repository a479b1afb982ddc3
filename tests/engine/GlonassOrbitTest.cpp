#include "engine/GlonassOrbit.h"
#include "base/AngleUnits.h"
#include "engine/GlonassAlmanacOrbit.h"
#include "engine/GlonassConstants.h"
#include "engine/GlonassEphemerisArc.h"
#include "engine/GlonassHermite.h"
#include "engine/GlonassMeanElements.h"
#include "engine/GlonassStateIntegrator.h"

#include "almanac/GlonassAlmanacFile.h"
#include "almanac/LeapSeconds.h"
#include "almanac/RinexNavFile.h"
#include "engine/GpsTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Records of brdc0130.22g (RINEX 2.01 GLONASS, 2022-01-13), copied from the file: epoch in UTC, then
// position (km), velocity (km/s) and lunar-solar acceleration (km/s^2) per axis.
struct Axis {
    double position;
    double velocity;
    double acceleration;
};
struct RinexRecord {
    int slot;
    int hour;
    int minute;
    Axis x;
    Axis y;
    Axis z;
};

constexpr RinexRecord kR01At0015 = {1,
                                    0,
                                    15,
                                    {-0.157661396484e+05, 0.223997974396e+01, -0.931322574616e-09},
                                    {-0.110145615234e+05, 0.505579948425e+00, 0.186264514923e-08},
                                    {-0.167630014648e+05, -0.243822956085e+01, 0}};
constexpr RinexRecord kR07At0015 = {7,
                                    0,
                                    15,
                                    {0.175336533203e+05, 0.241744232178e+01, 0},
                                    {-0.504406005859e+04, 0.383993148804e+00, 0},
                                    {-0.178165517578e+05, 0.226114177704e+01, 0.279396772385e-08}};
constexpr RinexRecord kR14At0015 = {14,
                                    0,
                                    15,
                                    {-0.180745039062e+05, 0.514340400696e+00, -0.186264514923e-08},
                                    {0.174137763672e+05, -0.383851051331e+00, 0.931322574616e-09},
                                    {0.458977441406e+04, 0.348602199554e+01, -0.279396772385e-08}};
constexpr RinexRecord kR21At0015 = {21,
                                    0,
                                    15,
                                    {0.647128710938e+04, 0.837879180908e+00, 0.279396772385e-08},
                                    {-0.117233920898e+05, 0.285706138611e+01, -0.186264514923e-08},
                                    {0.217226318359e+05, 0.129042148590e+01, 0}};

GlonassEphemeris Ephemeris(const RinexRecord& r)
{
    GlonassEphemeris e;
    e.slot = r.slot;
    e.reference = UtcToGps(DateTimeToGpsTime(2022, 1, 13, r.hour, r.minute, 0));
    e.x = r.x.position * 1e3;
    e.y = r.y.position * 1e3;
    e.z = r.z.position * 1e3;
    e.vx = r.x.velocity * 1e3;
    e.vy = r.y.velocity * 1e3;
    e.vz = r.z.velocity * 1e3;
    e.ax = r.x.acceleration * 1e3;
    e.ay = r.y.acceleration * 1e3;
    e.az = r.z.acceleration * 1e3;
    return e;
}

SatelliteState StateOf(const GlonassEphemeris& e)
{
    return {e.x, e.y, e.z, e.vx, e.vy, e.vz};
}

double PositionGap(const SatelliteState& a, const SatelliteState& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

double VelocityGap(const SatelliteState& a, const SatelliteState& b)
{
    return std::hypot(a.vx - b.vx, a.vy - b.vy, a.vz - b.vz);
}

using Vector = std::array<double, 3>;

// The unit normal of the orbit's plane, from the position and the velocity in the non-rotating frame
// that coincides with the earth-fixed one at the instant.
Vector PlaneNormal(const SatelliteState& s)
{
    const Vector v = {s.vx - kGlonassEarthRate * s.y, s.vy + kGlonassEarthRate * s.x, s.vz};
    const Vector n = {s.y * v[2] - s.z * v[1], s.z * v[0] - s.x * v[2], s.x * v[1] - s.y * v[0]};
    const double size = std::hypot(n[0], n[1], n[2]);
    return {n[0] / size, n[1] / size, n[2] / size};
}

// The Keplerian period of the osculating orbit.
double OsculatingPeriod(const SatelliteState& s)
{
    const double r = std::hypot(s.x, s.y, s.z);
    const double vSq = std::pow(s.vx - kGlonassEarthRate * s.y, 2) +
                       std::pow(s.vy + kGlonassEarthRate * s.x, 2) + s.vz * s.vz;
    const double a = 1 / (2 / r - vSq / kGlonassGm);
    return 2 * std::numbers::pi * std::sqrt(a * a * a / kGlonassGm);
}

// Velocity by the central difference of positions one second either side.
template <typename Orbit> Vector PositionRate(const Orbit& orbit, double t)
{
    const SatelliteState before = orbit(t - 1);
    const SatelliteState after = orbit(t + 1);
    return {(after.x - before.x) / 2, (after.y - before.y) / 2, (after.z - before.z) / 2};
}

// ---- The broadcast ephemeris ----

// The healthy records of the whole file, in file order.
std::vector<GlonassEphemeris> FileRecords()
{
    const RinexNavResult read = ReadRinexNavFile(ZELT_TEST_DATA "/gnss/brdc0130.22g");
    EXPECT_TRUE(read.errorText.empty()) << read.errorText;
    std::vector<GlonassEphemeris> records;
    for (const GlonassEphemeris& e : read.data.glonassEphemerides) {
        if (e.healthy)
            records.push_back(e);
    }
    EXPECT_GT(records.size(), 1000u);
    return records;
}

struct Spread {
    double median = 0;
    double max = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

// How far `orbit(from, to.reference)` lands from `to`, over every pair of records of one slot
// `span` seconds apart.
template <typename Orbit>
std::vector<double> GapsOverPairs(const std::vector<GlonassEphemeris>& records, double span,
                                  const Orbit& orbit)
{
    constexpr double kSameInstant = 1; // s
    std::vector<double> gaps;
    for (const GlonassEphemeris& from : records) {
        for (const GlonassEphemeris& to : records) {
            if (to.slot != from.slot || std::fabs(to.reference - from.reference - span) > kSameInstant)
                continue;
            const std::optional<SatelliteState> s = orbit(from, to.reference);
            gaps.push_back(s ? PositionGap(*s, StateOf(to)) : std::numeric_limits<double>::infinity());
        }
    }
    return gaps;
}

// The 30-minute records of a slot describe one orbit: integrating each record of the file to the
// next one's tb, and back, lands within the few metres the broadcast orbits are good to (measured:
// median 1.9 m, max 5.2 m).
TEST(GlonassEphemerisTest, ReachesTheSlotsNextRecord)
{
    constexpr double kMedianTolerance = 3; // m
    constexpr double kMaxTolerance = 10;   // m
    const std::vector<GlonassEphemeris> records = FileRecords();
    for (double span : {1800.0, -1800.0}) {
        const std::vector<double> gaps = GapsOverPairs(records, span, GlonassEphemerisState);
        const Spread spread = SpreadOf(gaps);
        std::printf("GLONASS record to the record %+.0f min: %zu pairs, median %.2f m, max %.2f m\n",
                    span / 60, gaps.size(), spread.median, spread.max);
        EXPECT_GT(gaps.size(), 1000u);
        EXPECT_LT(spread.median, kMedianTolerance) << span;
        EXPECT_LT(spread.max, kMaxTolerance) << span;
    }
}

TEST(GlonassEphemerisTest, StateAtTbIsTheRecord)
{
    const GlonassEphemeris e = Ephemeris(kR14At0015);
    const auto state = GlonassEphemerisState(e, e.reference);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(PositionGap(*state, StateOf(e)), 0);
    EXPECT_EQ(VelocityGap(*state, StateOf(e)), 0);
}

void ExpectSameState(const std::optional<SatelliteState>& a, const std::optional<SatelliteState>& b, double t)
{
    ASSERT_EQ(a.has_value(), b.has_value()) << t;
    if (!a)
        return;
    EXPECT_EQ(a->x, b->x) << t;
    EXPECT_EQ(a->y, b->y) << t;
    EXPECT_EQ(a->z, b->z) << t;
    EXPECT_EQ(a->vx, b->vx) << t;
    EXPECT_EQ(a->vy, b->vy) << t;
    EXPECT_EQ(a->vz, b->vz) << t;
}

// A series walks the integration grid once each way from tb; every instant still lands by its own
// short step, so each result is bit for bit the single evaluation's, in any order of the instants.
TEST(GlonassEphemerisTest, SeriesEqualsSingleEvaluations)
{
    const GlonassEphemeris e = Ephemeris(kR07At0015);
    const double tb = e.reference;
    const std::vector<double> sorted = {tb - kGlonassEphemerisSpan - 1,
                                        tb - 1200.5,
                                        tb - 900,
                                        tb - 61,
                                        tb - 60,
                                        tb - 0.25,
                                        tb,
                                        tb + 30,
                                        tb + 59.75,
                                        tb + 600,
                                        tb + 600,
                                        tb + 901.125,
                                        tb + 1500};
    const std::vector<double> shuffled = {tb + 600, tb - 60, tb + 1500, tb - 1200.5, tb, tb + 30, tb - 0.25};
    for (const std::vector<double>& times : {sorted, shuffled}) {
        std::vector<std::optional<SatelliteState>> series(times.size());
        GlonassEphemerisSeries(e, times.data(), static_cast<int>(times.size()), series.data());
        for (std::size_t i = 0; i < times.size(); ++i)
            ExpectSameState(series[i], GlonassEphemerisState(e, times[i]), times[i] - tb);
    }
}

// The integrated velocity is the rate of the integrated position: central differences over 2 s
// leave about 1e-5 m/s.
TEST(GlonassEphemerisTest, VelocityIsTheRateOfPosition)
{
    constexpr double kTolerance = 1e-3; // m/s
    const GlonassEphemeris e = Ephemeris(kR21At0015);
    const auto orbit = [&e](double t) { return *GlonassEphemerisState(e, t); };
    for (double dt : {-890.0, -45.5, 0.0, 59.5, 610.25, 900.0}) {
        const double t = e.reference + dt;
        const SatelliteState s = orbit(t);
        const Vector rate = PositionRate(orbit, t);
        EXPECT_NEAR(s.vx, rate[0], kTolerance) << dt;
        EXPECT_NEAR(s.vy, rate[1], kTolerance) << dt;
        EXPECT_NEAR(s.vz, rate[2], kTolerance) << dt;
    }
}

// Integrating forward to an instant off the grid and back again from the state reached returns to the
// record within the integrator's truncation error (measured: 2.5 cm and 8e-6 m/s over 3 hours there
// and back); a step taken the wrong way would miss by kilometres.
TEST(GlonassEphemerisTest, BackwardIntegrationReturnsToTheStart)
{
    constexpr double kPositionTolerance = 0.05; // m
    constexpr double kVelocityTolerance = 2e-5; // m/s
    const GlonassEphemeris start = Ephemeris(kR14At0015);
    for (double dt : {907.5, -907.5, 3 * 3600.0 + 17}) {
        const auto reached = GlonassEphemerisState(start, start.reference + dt);
        ASSERT_TRUE(reached.has_value());
        GlonassEphemeris there = start;
        there.reference = start.reference + dt;
        there.x = reached->x;
        there.y = reached->y;
        there.z = reached->z;
        there.vx = reached->vx;
        there.vy = reached->vy;
        there.vz = reached->vz;
        const auto back = GlonassEphemerisState(there, start.reference);
        ASSERT_TRUE(back.has_value());
        EXPECT_LT(PositionGap(*back, StateOf(start)), kPositionTolerance) << dt;
        EXPECT_LT(VelocityGap(*back, StateOf(start)), kVelocityTolerance) << dt;
    }
}

TEST(GlonassEphemerisTest, RefusesWhatGivesNoOrbit)
{
    const GlonassEphemeris good = Ephemeris(kR01At0015);
    const double tb = good.reference;
    struct Case {
        const char* what;
        GlonassEphemeris record;
        double t;
    };
    std::vector<Case> cases = {
        {"instant not a number", good, kNaN},
        {"after the span", good, tb + kGlonassEphemerisSpan + 1},
        {"before the span", good, tb - kGlonassEphemerisSpan - 1},
        {"infinite instant", good, std::numeric_limits<double>::infinity()},
    };
    GlonassEphemeris bad = good;
    bad.y = kNaN;
    cases.push_back({"coordinate not a number", bad, tb});
    bad = good;
    bad.az = std::numeric_limits<double>::infinity();
    cases.push_back({"infinite acceleration", bad, tb + 60});
    bad = good;
    bad.x = bad.y = bad.z = 0;
    cases.push_back({"at the centre", bad, tb + 60});
    bad = good;
    bad.x = 6e6;
    bad.y = bad.z = 0;
    cases.push_back({"below the surface", bad, tb + 60});
    for (const Case& c : cases)
        EXPECT_FALSE(GlonassEphemerisState(c.record, c.t).has_value()) << c.what;

    EXPECT_TRUE(GlonassEphemerisState(good, tb + kGlonassEphemerisSpan).has_value());
    EXPECT_TRUE(GlonassEphemerisState(good, tb - kGlonassEphemerisSpan).has_value());
}

// ---- The almanac ----

// Slot 1 of MCCT_230613.agl, copied from the file: the almanac day 2023-06-12, t_lambda 8053.5 s of
// that day in Moscow time (UTC + 3 h); lambda, delta i and omega in semicircles.
GlonassAlmanac Slot1Almanac()
{
    GlonassAlmanac a;
    a.slot = 1;
    a.frequencyChannel = 1;
    a.ascendingNodeTime =
        UtcToGps(DateTimeToGpsTime(2023, 6, 12, 0, 0, 0) + 8053.5 - kGlonassMinusUtcSeconds);
    a.ascendingNodeLongitude = -0.7771759 * std::numbers::pi;
    a.inclinationDelta = 0.8160591e-02 * std::numbers::pi;
    a.argPerigee = -0.1181641 * std::numbers::pi;
    a.eccentricity = 0.4215240e-03;
    a.draconicPeriodDelta = -0.2655412e+04;
    a.draconicPeriodRate = 0.9765625e-03;
    return a;
}

std::vector<GlonassAlmanac> FileAlmanacs()
{
    const OrbitFileResult read = ReadGlonassAlmanacFile(ZELT_TEST_DATA "/gnss/MCCT_230613.agl");
    EXPECT_TRUE(read.errorText.empty()) << read.errorText;
    EXPECT_EQ(read.data.glonassAlmanacs.size(), 24u);
    return read.data.glonassAlmanacs;
}

// Every orbit of the file has the GLONASS constellation's shape: radius about 25,500 km (the
// eccentricities reach 0.0021, 54 km), period about 11 h 15 min, inclination about 64.8 degrees (the
// file's planes lie between 63.7 and 66.0 degrees), and each the inclination its almanac gives, to the
// periodic terms' 0.001 degrees.
TEST(GlonassAlmanacTest, OrbitsOfTheAlmanacFileArePlausible)
{
    constexpr double kMinRadius = 25400e3;
    constexpr double kMaxRadius = 25650e3;
    constexpr double kPeriod = 11 * 3600 + 15 * 60; // s
    constexpr double kPeriodTolerance = 120;        // s
    constexpr double kInclination = 64.8 * kRadiansPerDegree;
    constexpr double kInclinationSpread = 1.5 * kRadiansPerDegree;
    constexpr double kOwnInclinationTolerance = 0.01 * kRadiansPerDegree;
    for (const GlonassAlmanac& a : FileAlmanacs()) {
        for (int step = 0; step < 32; ++step) {
            const double dt = step * 5400.0; // two days
            const auto s = GlonassAlmanacState(a, a.ascendingNodeTime + dt);
            ASSERT_TRUE(s.has_value()) << a.slot;
            const double r = std::hypot(s->x, s->y, s->z);
            const double inclination = std::acos(PlaneNormal(*s)[2]);
            EXPECT_GT(r, kMinRadius) << a.slot << " " << dt;
            EXPECT_LT(r, kMaxRadius) << a.slot << " " << dt;
            EXPECT_NEAR(OsculatingPeriod(*s), kPeriod, kPeriodTolerance) << a.slot << " " << dt;
            EXPECT_NEAR(inclination, kInclination, kInclinationSpread) << a.slot << " " << dt;
            EXPECT_NEAR(inclination, kGlonassNominalInclination + a.inclinationDelta,
                        kOwnInclinationTolerance)
                << a.slot << " " << dt;
        }
    }
}

// At t_lambda the satellite crosses the equator northwards at longitude lambda (the periodic terms
// shift the node by well under 0.01 degrees).
TEST(GlonassAlmanacTest, CrossesTheEquatorAtTheGivenNode)
{
    constexpr double kLongitudeTolerance = 0.01 * kRadiansPerDegree;
    constexpr double kHeightTolerance = 5e3; // m off the equatorial plane
    const GlonassAlmanac a = Slot1Almanac();
    const auto s = GlonassAlmanacState(a, a.ascendingNodeTime);
    ASSERT_TRUE(s.has_value());
    EXPECT_NEAR(s->z, 0, kHeightTolerance);
    EXPECT_GT(s->vz, 0);
    EXPECT_NEAR(std::remainder(std::atan2(s->y, s->x) - a.ascendingNodeLongitude, 2 * std::numbers::pi), 0,
                kLongitudeTolerance);
}

// The almanac model is a first-order theory of the J2 problem: a J2-only integration started from
// its state stays within about 25 m of it over a day. Dropping the
// periodic term of the semi-major axis parts them by 160 km, a tenth off the node's by 90 m.
TEST(GlonassAlmanacTest, AgreesWithAJ2IntegrationOverADay)
{
    constexpr double kTolerance = 50; // m
    for (const GlonassAlmanac& a : FileAlmanacs()) {
        const auto orbit = [&a](double t) { return *GlonassAlmanacState(a, t); };
        const double t0 = a.ascendingNodeTime + 5000;
        GlonassStateIntegrator integrator(orbit(t0), {0, 0, 0});
        double worst = 0;
        for (int hour = 1; hour <= 24; ++hour)
            worst =
                std::max(worst, PositionGap(integrator.StateAt(hour * 3600.0), orbit(t0 + hour * 3600.0)));
        EXPECT_LT(worst, kTolerance) << "slot " << a.slot;
    }
}

// The velocity is the osculating ellipse's, less the earth's turn; central differences over 2 s leave
// about 1e-5 m/s. The draconic rate in its place would be 0.2 m/s off, the periodic terms' rates
// added on top 0.7 m/s. The instants keep clear of the orbits' starts, where the model's semi-major
// axis steps with the period's rate.
TEST(GlonassAlmanacTest, VelocityIsTheRateOfPosition)
{
    constexpr double kTolerance = 1e-3; // m/s
    const GlonassAlmanac a = Slot1Almanac();
    const auto orbit = [&a](double t) { return *GlonassAlmanacState(a, t); };
    for (int step = -9; step <= 26; ++step) {
        const double dt = step * 10000.0 + 1000; // a day before t_lambda to three after
        const double t = a.ascendingNodeTime + dt;
        const SatelliteState s = orbit(t);
        const Vector rate = PositionRate(orbit, t);
        EXPECT_LT(std::hypot(s.vx - rate[0], s.vy - rate[1], s.vz - rate[2]), kTolerance) << dt;
    }
}

// R01's broadcast record of 2023-03-12 00:15 UTC (BRD400DLR_S_20230710000_01D_MN.rnx.gz, copied from
// the file), three months before the almanac: no ephemeris of the almanac's date is at hand.
GlonassEphemeris R01OfMarch()
{
    GlonassEphemeris r01;
    r01.slot = 1;
    r01.reference = UtcToGps(DateTimeToGpsTime(2023, 3, 12, 0, 15, 0));
    r01.x = 1.422012255859e+07;
    r01.y = -2.043351660156e+07;
    r01.z = 5.539755371094e+06;
    r01.vx = -4.938831329346e+02;
    r01.vy = 5.933942794800e+02;
    r01.vz = 3.461606979370e+03;
    return r01;
}

// Carried back three months, through a node regression of about 3 degrees, the almanac's plane meets
// the ephemeris's within 0.1 degree; lunar-solar drift over the months could part them by a few
// tenths.
TEST(GlonassAlmanacTest, PlaneAgreesWithAnEphemerisThreeMonthsEarlier)
{
    constexpr double kTolerance = 0.3 * kRadiansPerDegree;
    const GlonassEphemeris r01 = R01OfMarch();
    const auto fromAlmanac = GlonassAlmanacState(Slot1Almanac(), r01.reference);
    ASSERT_TRUE(fromAlmanac.has_value());
    const Vector a = PlaneNormal(*fromAlmanac);
    const Vector b = PlaneNormal(StateOf(r01));
    EXPECT_LT(std::acos(std::min(1.0, a[0] * b[0] + a[1] * b[1] + a[2] * b[2])), kTolerance);
}

TEST(GlonassAlmanacTest, RefusesWhatGivesNoOrbit)
{
    const GlonassAlmanac good = Slot1Almanac();
    const double t = good.ascendingNodeTime + 3600;
    struct Case {
        const char* what;
        double GlonassAlmanac::*field;
        double value;
    };
    const Case cases[] = {
        {"node time not a number", &GlonassAlmanac::ascendingNodeTime, kNaN},
        {"longitude infinite", &GlonassAlmanac::ascendingNodeLongitude,
         std::numeric_limits<double>::infinity()},
        {"inclination not a number", &GlonassAlmanac::inclinationDelta, kNaN},
        {"period an hour and a second short", &GlonassAlmanac::draconicPeriodDelta, -3601},
        {"period rate not a number", &GlonassAlmanac::draconicPeriodRate, kNaN},
        {"negative eccentricity", &GlonassAlmanac::eccentricity, -1e-4},
        {"eccentricity beyond 0.03", &GlonassAlmanac::eccentricity, 0.0301},
        {"perigee not a number", &GlonassAlmanac::argPerigee, kNaN},
    };
    for (const Case& c : cases) {
        GlonassAlmanac bad = good;
        bad.*c.field = c.value;
        EXPECT_FALSE(GlonassAlmanacState(bad, t).has_value()) << c.what;
    }
    EXPECT_FALSE(GlonassAlmanacState(good, kNaN).has_value());
    EXPECT_TRUE(GlonassAlmanacState(good, t).has_value());

    // A period growing by a second per orbit passes 46,800 s some 3,100 orbits on.
    GlonassAlmanac growing = good;
    growing.draconicPeriodRate = 1;
    EXPECT_TRUE(GlonassAlmanacState(growing, good.ascendingNodeTime + 3000 * 40544.6).has_value());
    EXPECT_FALSE(GlonassAlmanacState(growing, good.ascendingNodeTime + 3200 * 40544.6).has_value());
}

// ---- An ephemeris carried beyond its minutes ----

// The almanac made from each record of the file passes through the record's state: the fit closes it
// to a millimetre, and the velocity with it to a micrometre per second.
TEST(GlonassMeanElementsTest, AlmanacPassesThroughTheRecordsState)
{
    constexpr double kPositionTolerance = 1e-3; // m
    constexpr double kVelocityTolerance = 1e-6; // m/s
    for (const GlonassEphemeris& e : FileRecords()) {
        const auto almanac = GlonassEphemerisAlmanac(e);
        ASSERT_TRUE(almanac.has_value()) << e.slot << " " << e.reference;
        EXPECT_EQ(almanac->slot, e.slot);
        const auto s = GlonassAlmanacState(*almanac, e.reference);
        ASSERT_TRUE(s.has_value());
        EXPECT_LT(PositionGap(*s, StateOf(e)), kPositionTolerance) << e.slot << " " << e.reference;
        EXPECT_LT(VelocityGap(*s, StateOf(e)), kVelocityTolerance) << e.slot << " " << e.reference;
    }
}

// Each record of the file carried to the same slot's records hours later (measured medians 0.53,
// 0.63 and 1.2 km, maxima 1.7, 2.1 and 3.1 km) stays within the 1-2 km a planner allows. A J2
// integration of the state vector does as well; the held lunar-solar accelerations carried as far
// miss by 0.7, 2.1 and 2.7 km (medians), 1.7, 5.6 and 6.5 km (maxima).
TEST(GlonassMeanElementsTest, ExtendedStateReachesRecordsHoursLater)
{
    struct Case {
        double hours;
        double medianTolerance; // m
        double maxTolerance;    // m
    };
    constexpr Case kCases[] = {{6, 1000, 2500}, {12, 1000, 3000}, {23, 2000, 4000}};
    const std::vector<GlonassEphemeris> records = FileRecords();
    for (const Case& c : kCases) {
        const std::vector<double> gaps = GapsOverPairs(records, c.hours * 3600, GlonassExtendedState);
        const Spread spread = SpreadOf(gaps);
        std::printf("GLONASS record carried %.0f h: %zu pairs, median %.0f m, max %.0f m\n", c.hours,
                    gaps.size(), spread.median, spread.max);
        EXPECT_FALSE(gaps.empty()) << c.hours;
        EXPECT_LT(spread.median, c.medianTolerance) << c.hours;
        EXPECT_LT(spread.max, c.maxTolerance) << c.hours;
    }
}

// The mean elements of R01's March record, against the almanac the centre published for the slot in
// June: the draconic period agrees to 0.1 s and the inclination to 0.05 degrees (the period's own
// drift over the months is 0.2 s). The osculating period at tb, taken for the draconic one, would be
// seconds off, and so would a wrong relation between the two.
TEST(GlonassMeanElementsTest, MeanElementsMatchThePublishedAlmanac)
{
    constexpr double kPeriodTolerance = 1; // s
    constexpr double kInclinationTolerance = 0.1 * kRadiansPerDegree;
    const auto fromEphemeris = GlonassEphemerisAlmanac(R01OfMarch());
    ASSERT_TRUE(fromEphemeris.has_value());
    const GlonassAlmanac published = Slot1Almanac();
    EXPECT_NEAR(fromEphemeris->draconicPeriodDelta, published.draconicPeriodDelta, kPeriodTolerance);
    EXPECT_NEAR(fromEphemeris->inclinationDelta, published.inclinationDelta, kInclinationTolerance);
}

TEST(GlonassMeanElementsTest, RefusesWhatGivesNoOrbit)
{
    const GlonassEphemeris good = Ephemeris(kR01At0015);
    GlonassEphemeris notANumber = good;
    notANumber.vz = kNaN;
    GlonassEphemeris inside = good;
    inside.x = 1e6;
    inside.y = inside.z = 0;
    GlonassEphemeris escaping = good;
    escaping.vx = 1e4; // beyond the escape speed of 5.6 km/s at its radius
    for (const GlonassEphemeris& bad : {notANumber, inside, escaping}) {
        EXPECT_FALSE(GlonassEphemerisAlmanac(bad).has_value());
        EXPECT_FALSE(GlonassExtendedState(bad, good.reference + 3600).has_value());
    }
}

// ---- Interpolation between nodes ----

// Each axis on a quintic in time: the polynomial through two nodes' positions, velocities and
// accelerations is that quintic, so that every basis function and its rate is checked.
TEST(GlonassHermiteTest, ReproducesAQuintic)
{
    constexpr double kPositionTolerance = 1e-6; // m
    constexpr double kVelocityTolerance = 1e-9; // m/s
    using Coefficients = std::array<double, 6>; // of s^0 .. s^5, s seconds after the first node
    const std::array<Coefficients, 3> axes = {{{-1.5e7, 2.1e3, 0.35, -2e-4, 3e-8, -1e-12},
                                               {2.2e7, -1.7e3, -0.12, 4e-5, -6e-8, 2e-12},
                                               {4.0e6, 3.3e3, 0.05, 1e-4, 2e-8, 5e-13}}};
    const auto value = [](const Coefficients& c, double s) {
        return ((((c[5] * s + c[4]) * s + c[3]) * s + c[2]) * s + c[1]) * s + c[0];
    };
    const auto rate = [](const Coefficients& c, double s) {
        return (((5 * c[5] * s + 4 * c[4]) * s + 3 * c[3]) * s + 2 * c[2]) * s + c[1];
    };
    const auto secondRate = [](const Coefficients& c, double s) {
        return ((20 * c[5] * s + 12 * c[4]) * s + 6 * c[3]) * s + 2 * c[2];
    };
    constexpr double kStart = 1.35e9;
    constexpr double kSpacing = 900;
    const auto node = [&](double s) {
        GlonassHermiteNode n;
        n.t = kStart + s;
        n.state = {value(axes[0], s), value(axes[1], s), value(axes[2], s),
                   rate(axes[0], s),  rate(axes[1], s),  rate(axes[2], s)};
        n.acceleration = {secondRate(axes[0], s), secondRate(axes[1], s), secondRate(axes[2], s)};
        return n;
    };
    const GlonassHermiteNode from = node(0);
    const GlonassHermiteNode to = node(kSpacing);
    for (double s : {0.0, 0.5, 137.25, 450.0, 761.0, 899.5, kSpacing}) {
        const SatelliteState got = GlonassHermiteState(from, to, kStart + s);
        const double position[] = {got.x, got.y, got.z};
        const double velocity[] = {got.vx, got.vy, got.vz};
        for (std::size_t k = 0; k < axes.size(); ++k) {
            EXPECT_NEAR(position[k], value(axes[k], s), kPositionTolerance) << s << " axis " << k;
            EXPECT_NEAR(velocity[k], rate(axes[k], s), kVelocityTolerance) << s << " axis " << k;
        }
    }
}

// Every record's arc over the half hour either side of tb stays within centimetres of the
// integration it is made of (measured: 1.7 cm, 1.1e-4 m/s), and is the record at tb.
TEST(GlonassEphemerisArcTest, FollowsTheIntegration)
{
    constexpr double kPositionTolerance = 0.03; // m
    constexpr double kVelocityTolerance = 2e-4; // m/s
    constexpr double kSpacing = 37;             // s, off the nodes
    double worstPosition = 0;
    double worstVelocity = 0;
    for (const GlonassEphemeris& e : FileRecords()) {
        const GlonassEphemerisArc arc(e);
        std::vector<double> times;
        for (double dt = -kGlonassArcReach; dt <= kGlonassArcReach; dt += kSpacing)
            times.push_back(e.reference + dt);
        std::vector<std::optional<SatelliteState>> integrated(times.size());
        GlonassEphemerisSeries(e, times.data(), static_cast<int>(times.size()), integrated.data());
        for (std::size_t i = 0; i < times.size(); ++i) {
            const std::optional<SatelliteState> s = arc.StateAt(times[i]);
            ASSERT_TRUE(s.has_value() && integrated[i].has_value()) << e.slot << " " << times[i];
            worstPosition = std::max(worstPosition, PositionGap(*s, *integrated[i]));
            worstVelocity = std::max(worstVelocity, VelocityGap(*s, *integrated[i]));
        }
        const std::optional<SatelliteState> atTb = arc.StateAt(e.reference);
        ASSERT_TRUE(atTb.has_value());
        EXPECT_EQ(PositionGap(*atTb, StateOf(e)), 0) << e.slot << " " << e.reference;
        EXPECT_EQ(VelocityGap(*atTb, StateOf(e)), 0) << e.slot << " " << e.reference;
    }
    std::printf("GLONASS arcs against their integration: max %.4f m, %.2e m/s\n", worstPosition,
                worstVelocity);
    EXPECT_LT(worstPosition, kPositionTolerance);
    EXPECT_LT(worstVelocity, kVelocityTolerance);
}

TEST(GlonassEphemerisArcTest, RefusesWhatItDoesNotReach)
{
    const GlonassEphemeris good = Ephemeris(kR21At0015);
    const double tb = good.reference;
    GlonassEphemeris notANumber = good;
    notANumber.vx = kNaN;
    struct Case {
        const char* what;
        GlonassEphemeris record;
        double t;
        bool served;
    };
    const Case cases[] = {
        {"first node", good, tb - kGlonassArcReach, true},
        {"last node", good, tb + kGlonassArcReach, true},
        {"before the reach", good, tb - kGlonassArcReach - 0.01, false},
        {"after the reach", good, tb + kGlonassArcReach + 0.01, false},
        {"instant not a number", good, kNaN, false},
        {"record without an orbit", notANumber, tb, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlonassEphemerisArc(c.record).StateAt(c.t).has_value(), c.served) << c.what;
}

// A month from each almanac of the file and from the mean elements of two records, every 7 minutes:
// within metres of the model (measured: median 0.3 m, max 2.0 m, 2.9 mm/s), equal to it on the half
// hours; the model itself is kilometres from the orbit a day on.
TEST(GlonassAlmanacInterpolationTest, FollowsTheModel)
{
    constexpr double kTolerance = 3.0;          // m
    constexpr double kVelocityTolerance = 5e-3; // m/s
    constexpr double kSpacing = 420;            // s
    constexpr double kMonth = 31 * 86400.0;
    std::vector<GlonassAlmanac> almanacs = FileAlmanacs();
    for (const GlonassEphemeris& e : {Ephemeris(kR01At0015), Ephemeris(kR14At0015)})
        almanacs.push_back(*GlonassEphemerisAlmanac(e));
    std::vector<double> gaps;
    double worstVelocity = 0;
    for (const GlonassAlmanac& a : almanacs) {
        GlonassAlmanacInterpolation interpolation;
        const double start = std::ceil(a.ascendingNodeTime / 1800) * 1800;
        for (double t = start; t < start + kMonth; t += kSpacing) {
            const std::optional<SatelliteState> model = GlonassAlmanacState(a, t);
            const std::optional<SatelliteState> s = interpolation.StateAt(a, t);
            ASSERT_TRUE(model.has_value() && s.has_value()) << a.slot << " " << t;
            gaps.push_back(PositionGap(*s, *model));
            worstVelocity = std::max(worstVelocity, VelocityGap(*s, *model));
            if (std::fmod(t - start, 1800) == 0) {
                EXPECT_EQ(gaps.back(), 0) << a.slot << " " << t;
            }
        }
    }
    const Spread spread = SpreadOf(gaps);
    std::printf("GLONASS almanac interpolation against the model: %zu instants, median %.3f m, max %.3f m, "
                "%.2e m/s\n",
                gaps.size(), spread.median, spread.max, worstVelocity);
    EXPECT_LT(spread.max, kTolerance);
    EXPECT_LT(worstVelocity, kVelocityTolerance);
}

// The nodes kept from one instant and one series to the next change no result: instants forwards,
// backwards, far apart, over more half hours than are kept, and in turn among more almanacs than are
// kept, give the same bits as each instant on its own.
TEST(GlonassAlmanacInterpolationTest, ResultsDependOnTheInstantOnly)
{
    const std::vector<GlonassAlmanac> almanacs = FileAlmanacs();
    ASSERT_GE(almanacs.size(), 6u);
    const GlonassAlmanac& a = almanacs[0];
    constexpr int kSteps = 900; // 24 hours: more half hours than are kept
    std::vector<double> times;
    times.reserve(kSteps + 2);
    for (int k = 0; k < kSteps; ++k)
        times.push_back(a.ascendingNodeTime + 3600 + k * 97.5);
    times.push_back(a.ascendingNodeTime + 20 * 86400.0);
    times.push_back(a.ascendingNodeTime + 3600);
    const auto alone = [](const GlonassAlmanac& almanac, double t) {
        GlonassAlmanacInterpolation fresh;
        return fresh.StateAt(almanac, t);
    };
    GlonassAlmanacInterpolation forwards;
    GlonassAlmanacInterpolation inTurn;
    for (int series = 0; series < 2; ++series) {
        for (double t : times) {
            ExpectSameState(forwards.StateAt(a, t), alone(a, t), t);
            for (std::size_t i = 0; i < 6; ++i)
                ExpectSameState(inTurn.StateAt(almanacs[i], t), alone(almanacs[i], t), t);
        }
    }
    GlonassAlmanacInterpolation backwards;
    for (auto t = times.rbegin(); t != times.rend(); ++t)
        ExpectSameState(backwards.StateAt(a, *t), alone(a, *t), *t);
}

TEST(GlonassAlmanacInterpolationTest, RefusesWhatGivesNoOrbit)
{
    const GlonassAlmanac good = Slot1Almanac();
    GlonassAlmanac tooShort = good;
    tooShort.draconicPeriodDelta = -3601;
    GlonassAlmanacInterpolation interpolation;
    const double t = good.ascendingNodeTime + 3600;
    EXPECT_TRUE(interpolation.StateAt(good, t).has_value());
    EXPECT_FALSE(interpolation.StateAt(good, kNaN).has_value());
    EXPECT_FALSE(interpolation.StateAt(good, std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(interpolation.StateAt(tooShort, t).has_value());
    // The nodes the refused almanac left behind serve no other.
    EXPECT_TRUE(interpolation.StateAt(good, t + 60).has_value());
}

} // namespace
