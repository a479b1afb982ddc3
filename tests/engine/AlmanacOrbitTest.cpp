#include "engine/KeplerOrbit.h"
#include "engine/Norm2Pi.h"

#include "FakeUi.h"
#include "TestConstellation.h"
#include "base/Truncate.h"
#include "engine/Datum.h"
#include "engine/PredictionEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

constexpr double kFullTurn = 6.28318530717959;
constexpr double kAngleTolerance = 1e-12;

TEST(Norm2PiTest, ReducesIntoOneTurn)
{
    struct Case {
        double x;
        double expected;
    };
    const Case cases[] = {
        {-0.1, 6.18318530717959},
        {7, 7 - kFullTurn},
        {0, 0},
        {kFullTurn, 0},
        {-3 * kFullTurn - 0.5, kFullTurn - 0.5},
        {1000.25, 1000.25 - 159 * kFullTurn},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Norm2Pi(c.x), c.expected, kAngleTolerance) << c.x;
}

TEST(Norm2PiTest, HugeAndInvalidValuesStayBounded)
{
    for (double x : {1e12, -1e12, 1e300, -1e300}) {
        const double r = Norm2Pi(x);
        EXPECT_GE(r, 0) << x;
        EXPECT_LT(r, kFullTurn) << x;
    }
    EXPECT_TRUE(std::isnan(Norm2Pi(std::numeric_limits<double>::quiet_NaN())));
}

TEST(TruncateTest, TowardZeroAndSaturating)
{
    EXPECT_EQ(TruncToInt32(2.9), 2);
    EXPECT_EQ(TruncToInt32(-2.9), -2);
    EXPECT_EQ(TruncToInt32(-0.5), 0);
    EXPECT_EQ(TruncToInt32(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TruncToInt32(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TruncToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncToUint16(65537.5), 1);
}

// The textbook almanac orbit, with Kepler's equation solved by Newton's method to full precision.
struct Reference {
    std::array<double, 3> position;
    double eccentricAnomaly;
};

Reference ReferenceOrbit(const GpsAlmanac& a, double t)
{
    const double tk = t - (a.week * 604800.0 + a.toa);
    const double n = std::sqrt(kDatum.gm / (a.semiMajorAxis * a.semiMajorAxis * a.semiMajorAxis));
    const double m = a.meanAnomaly + n * tk;
    double e = m;
    for (int i = 0; i < 50; ++i)
        e -= (e - a.eccentricity * std::sin(e) - m) / (1 - a.eccentricity * std::cos(e));
    const double nu = std::atan2(std::sqrt(1 - a.eccentricity * a.eccentricity) * std::sin(e),
                                 std::cos(e) - a.eccentricity);
    const double u = nu + a.argPerigee;
    const double r = a.semiMajorAxis * (1 - a.eccentricity * std::cos(e));
    const double node =
        a.rightAscension + (a.rateRightAscension - kDatum.earthRate) * tk - kDatum.earthRate * a.toa;
    const double xp = r * std::cos(u);
    const double yp = r * std::sin(u);
    return {{xp * std::cos(node) - yp * std::cos(a.inclination) * std::sin(node),
             xp * std::sin(node) + yp * std::cos(a.inclination) * std::cos(node),
             yp * std::sin(a.inclination)},
            e};
}

std::array<double, 3> Position(const SatelliteState& s)
{
    return {s.x, s.y, s.z};
}

double Distance(const std::array<double, 3>& p, const std::array<double, 3>& q)
{
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Times around the reference: before it, at it, within the day, and weeks later (dt is not wrapped).
constexpr double kOffsets[] = {-3 * 86400.0, 0, 3700, 43210, 12 * 86400.0 + 5, 30 * 86400.0};

// The series for the eccentric anomaly leaves an error of about 3/8 e^3 rad, which moves the
// satellite along its orbit by about that many radii; rounding adds well under a millimetre.
double SeriesPositionTolerance(double a, double e)
{
    return a * 0.5 * e * e * e + 1e-3;
}
// Along the orbit the radius changes only by a e sin E times that angle error.
double SeriesRadiusTolerance(double a, double e)
{
    return a * 0.5 * e * e * e * e + 1e-6;
}
// The velocity formula is the derivative for the exact anomaly; the series anomaly runs at a rate
// off by about 9/8 e^3 n, and a 1 s central difference errs by about a n^3 / 6 (2e-5 m/s).
double SeriesVelocityTolerance(double a, double n, double e)
{
    return a * n * 2 * e * e * e + 1e-4;
}

class AlmanacOrbitTest : public ::testing::TestWithParam<double>
{
};

TEST_P(AlmanacOrbitTest, MatchesKeplerSolution)
{
    const double e = GetParam();
    for (int sv = 0; sv < 24; sv += 5) {
        GpsAlmanac a = TestConstellation::Set().slots[sv];
        a.eccentricity = e;
        for (double offset : kOffsets) {
            const double t = TestConstellation::kReferenceTime + offset;
            const SatelliteState s = KeplerPosition(MakeKeplerTerms(a), t);
            const Reference ref = ReferenceOrbit(a, t);
            const double radius = std::hypot(s.x, s.y, s.z);
            EXPECT_NEAR(radius, a.semiMajorAxis * (1 - e * std::cos(ref.eccentricAnomaly)),
                        SeriesRadiusTolerance(a.semiMajorAxis, e))
                << "sv " << sv << " offset " << offset;
            EXPECT_LT(Distance(Position(s), ref.position), SeriesPositionTolerance(a.semiMajorAxis, e))
                << "sv " << sv << " offset " << offset;
        }
    }
}

TEST_P(AlmanacOrbitTest, VelocityIsDerivativeOfPosition)
{
    constexpr double kHalfStep = 0.5;
    const double e = GetParam();
    for (int sv = 1; sv < 24; sv += 5) {
        GpsAlmanac a = TestConstellation::Set().slots[sv];
        a.eccentricity = e;
        const double n = std::sqrt(kDatum.gm / std::pow(a.semiMajorAxis, 3));
        for (double offset : kOffsets) {
            const double t = TestConstellation::kReferenceTime + offset;
            const SatelliteState s = KeplerPosition(MakeKeplerTerms(a), t);
            const SatelliteState before = KeplerPosition(MakeKeplerTerms(a), t - kHalfStep);
            const SatelliteState after = KeplerPosition(MakeKeplerTerms(a), t + kHalfStep);
            const std::array<double, 3> difference = {(after.x - before.x) / (2 * kHalfStep),
                                                      (after.y - before.y) / (2 * kHalfStep),
                                                      (after.z - before.z) / (2 * kHalfStep)};
            EXPECT_LT(Distance({s.vx, s.vy, s.vz}, difference),
                      SeriesVelocityTolerance(a.semiMajorAxis, n, e))
                << "sv " << sv << " offset " << offset;
        }
    }
}

TEST_P(AlmanacOrbitTest, RangeRateIsDerivativeOfRange)
{
    constexpr double kHalfStep = 0.5;
    const double e = GetParam();
    GpsAlmanacSet set = TestConstellation::Set();
    for (GpsAlmanac& a : set.slots)
        a.eccentricity = e;
    FakeUi ui;
    PredictionEngine engine(ui);
    ASSERT_TRUE(engine.LoadAlmanacSet(set));
    const double n = std::sqrt(kDatum.gm / std::pow(set.slots[0].semiMajorAxis, 3));
    for (int sv = 2; sv < 24; sv += 5) {
        for (double offset : kOffsets) {
            const double t = TestConstellation::kReferenceTime + offset;
            engine.ComputeSatellite(sv, t - kHalfStep);
            const double rangeBefore = engine.Observation().range;
            engine.ComputeSatellite(sv, t + kHalfStep);
            const double rangeAfter = engine.Observation().range;
            engine.ComputeSatellite(sv, t);
            EXPECT_NEAR(engine.Observation().rangeRate, (rangeAfter - rangeBefore) / (2 * kHalfStep),
                        SeriesVelocityTolerance(set.slots[0].semiMajorAxis, n, e))
                << "sv " << sv << " offset " << offset;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Eccentricities, AlmanacOrbitTest, ::testing::Values(0.0, 0.001, 0.01, 0.025));

TEST(AlmanacOrbitTest, CircularOrbitHasConstantRadius)
{
    GpsAlmanac a = TestConstellation::Satellite(2, 1, 0);
    for (double offset : kOffsets) {
        const SatelliteState s =
            KeplerPosition(MakeKeplerTerms(a), TestConstellation::kReferenceTime + offset);
        EXPECT_NEAR(std::hypot(s.x, s.y, s.z), a.semiMajorAxis, 1e-6) << offset;
    }
}

// The eccentric anomaly by the series the almanac model uses, at the reference time (dt = 0).
double SeriesEccentricAnomaly(double m, double e)
{
    return Norm2Pi(m + e * (std::sin(m) * (1 - e * e * 0.125) + e * 0.5 * std::sin(2 * m)));
}

// Far beyond GPS orbits the series anomaly drifts from Kepler's, but the radius must still be
// a (1 - e cos E) of the anomaly used, and the plane's rotation must keep it.
TEST(AlmanacOrbitTest, HighEccentricityKeepsTheRadiusOfTheSeriesAnomaly)
{
    for (double e : {0.1, 0.2, 0.3}) {
        for (double m : {0.0, 0.7, 2.0, 3.14, 4.5, 6.2}) {
            GpsAlmanac a = TestConstellation::Satellite(7, 3, 0);
            a.eccentricity = e;
            a.meanAnomaly = m;
            const SatelliteState s = KeplerPosition(MakeKeplerTerms(a), TestConstellation::kReferenceTime);
            const double expected = a.semiMajorAxis * (1 - e * std::cos(SeriesEccentricAnomaly(m, e)));
            EXPECT_NEAR(std::hypot(s.x, s.y, s.z), expected, 1e-6) << "e " << e << " M " << m;
        }
    }
}

// Where cos E equals e the satellite sits at a true anomaly of exactly 90 degrees: the in-plane x
// is 0 and the quotient y / x does not exist. The radius there is a (1 - e^2).
TEST(AlmanacOrbitTest, InPlaneXOfZeroPutsTheSatelliteAtAQuarterTurn)
{
    // Bisect for the mean anomaly whose series anomaly has cos E = e, then try its neighbouring
    // doubles until the difference the model computes is exactly 0.
    GpsAlmanac a = TestConstellation::Satellite(4, 2, 0);
    bool found = false;
    for (double e = 0.2; e < 0.3 && !found; e += 0.001) {
        const double target = std::acos(e);
        double low = 0;
        double high = std::numbers::pi / 2 + 0.5;
        for (int i = 0; i < 200; ++i) {
            const double middle = (low + high) / 2;
            (SeriesEccentricAnomaly(middle, e) < target ? low : high) = middle;
        }
        double up = low;
        double down = low;
        for (int step = 0; step < 200 && !found; ++step) {
            for (double m : {up, down}) {
                if (!found && std::cos(SeriesEccentricAnomaly(m, e)) - e == 0) {
                    a.eccentricity = e;
                    a.meanAnomaly = m;
                    found = true;
                }
            }
            up = std::nextafter(up, 10.0);
            down = std::nextafter(down, -10.0);
        }
    }
    ASSERT_TRUE(found) << "no mean anomaly gives an in-plane x of exactly 0";

    const SatelliteState s = KeplerPosition(MakeKeplerTerms(a), TestConstellation::kReferenceTime);
    const double e = a.eccentricity;
    const double r = a.semiMajorAxis * (1 - e * e);
    EXPECT_NEAR(std::hypot(s.x, s.y, s.z), r, 1e-6);
    // The argument of latitude is the perigee's plus a quarter turn, on the ascending side.
    const double u = a.argPerigee + std::numbers::pi / 2;
    EXPECT_NEAR(s.z, r * std::sin(u) * std::sin(a.inclination), 1e-6);
}

} // namespace
