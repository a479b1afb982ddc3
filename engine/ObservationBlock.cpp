#include "engine/ObservationBlock.h"

#include <algorithm>

#if defined(ZELT_HAVE_HWY)

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/ObservationBlock.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace zelt::HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

constexpr double kFullTurn = 6.28318530717959;
constexpr double kHalfTurn = 3.14159265358979;
constexpr double kQuarterTurn = 1.5707963267949;

// x less its whole turns: the reduction of Norm2Pi without its final step into [0, 2 pi), which a
// sine and a cosine do not need.
template <class D, class V> HWY_INLINE V LessWholeTurns(D d, V x)
{
    const V turns = hn::Trunc(hn::Mul(x, hn::Set(d, 1 / kFullTurn)));
    return hn::NegMulAdd(turns, hn::Set(d, kFullTurn), x);
}

// sin and cos of the eccentric anomaly E = M + delta from those of M, with
// delta = sin M (e (1 - e^2 / 8) + e^2 cos M), the closed series for Kepler's equation. For a small
// eccentricity the rotation by delta takes its sine and cosine from their series, whose first
// omitted terms stay under 1e-18 for |delta| < 0.11.
template <class D, class V>
HWY_INLINE void EccentricAnomaly(D d, const OrbitConstants& c, V m, V sinM, V cosM, V& sinE, V& cosE)
{
    const V delta = hn::Mul(sinM, hn::MulAdd(hn::Set(d, c.seriesSinMCosM), cosM, hn::Set(d, c.seriesSinM)));
    if (!c.smallEccentricity) {
        const V e = hn::Add(m, delta);
        sinE = hn::Sin(d, e);
        cosE = hn::Cos(d, e);
        return;
    }
    const V d2 = hn::Mul(delta, delta);
    // sin x = x (1 - x^2/6 (1 - x^2/20 (1 - x^2/42 (1 - x^2/72)))), cos likewise with 2, 12, 30, 56, 90.
    V s = hn::NegMulAdd(d2, hn::Set(d, 1.0 / 72), hn::Set(d, 1.0));
    s = hn::NegMulAdd(hn::Mul(d2, hn::Set(d, 1.0 / 42)), s, hn::Set(d, 1.0));
    s = hn::NegMulAdd(hn::Mul(d2, hn::Set(d, 1.0 / 20)), s, hn::Set(d, 1.0));
    s = hn::NegMulAdd(hn::Mul(d2, hn::Set(d, 1.0 / 6)), s, hn::Set(d, 1.0));
    const V sinDelta = hn::Mul(delta, s);
    V k = hn::NegMulAdd(d2, hn::Set(d, 1.0 / 90), hn::Set(d, 1.0));
    k = hn::NegMulAdd(hn::Mul(d2, hn::Set(d, 1.0 / 56)), k, hn::Set(d, 1.0));
    k = hn::NegMulAdd(hn::Mul(d2, hn::Set(d, 1.0 / 30)), k, hn::Set(d, 1.0));
    k = hn::NegMulAdd(hn::Mul(d2, hn::Set(d, 1.0 / 12)), k, hn::Set(d, 1.0));
    const V cosDelta = hn::NegMulAdd(hn::Mul(d2, hn::Set(d, 0.5)), k, hn::Set(d, 1.0));
    sinE = hn::MulAdd(sinM, cosDelta, hn::Mul(cosM, sinDelta));
    cosE = hn::NegMulAdd(sinM, sinDelta, hn::Mul(cosM, cosDelta));
}

// Azimuth from north through east in [0, 2 pi), with the quadrant rules of LineOfSight.
template <class D, class V> HWY_INLINE V Azimuth(D d, V north, V east)
{
    const V zero = hn::Zero(d);
    const V onAxis = hn::IfThenElse(hn::Ge(east, zero), hn::Set(d, kQuarterTurn), hn::Set(d, -kQuarterTurn));
    V az = hn::Atan(d, hn::Div(east, north));
    az = hn::IfThenElse(hn::Lt(north, zero), hn::Add(az, hn::Set(d, kHalfTurn)), az);
    az = hn::IfThenElse(hn::Eq(north, zero), onAxis, az);
    return hn::IfThenElse(hn::Lt(az, zero), hn::Add(az, hn::Set(d, kFullTurn)), az);
}

void ObserveBlockImpl(const OrbitConstants& c, const PredictionSite& site, const GpsTime* times, int count,
                      ObservationBlock& out)
{
    const hn::ScalableTag<double> d;
    using V = hn::Vec<decltype(d)>;
    const int lanes = static_cast<int>(hn::Lanes(d));
    // The last instant repeated fills the last vector, so that every instant takes the same path.
    // The lane count of doubles is a power of two no larger than the block.
    alignas(64) std::array<double, kObservationBlockSize> t;
    std::copy_n(times, count, t.begin());
    std::fill(t.begin() + count, t.end(), count > 0 ? times[count - 1] : 0.0);

    const V a = hn::Set(d, c.semiMajorAxis);
    const V e = hn::Set(d, c.eccentricity);
    const V one = hn::Set(d, 1.0);
    const V root = hn::Set(d, c.rootOneMinusEccSq);
    const V cosW = hn::Set(d, c.cosArgPerigee);
    const V sinW = hn::Set(d, c.sinArgPerigee);
    const V cosI = hn::Set(d, c.cosInclination);
    const V sinI = hn::Set(d, c.sinInclination);
    const V nodeRate = hn::Set(d, c.nodeRate);
    const V zero = hn::Zero(d);

    for (int i = 0; i < count; i += lanes) {
        const V dt = hn::Sub(hn::LoadU(d, t.data() + i), hn::Set(d, c.referenceTime));

        const V m =
            LessWholeTurns(d, hn::MulAdd(hn::Set(d, c.meanMotion), dt, hn::Set(d, c.meanAnomalyAtToa)));
        V sinE;
        V cosE;
        EccentricAnomaly(d, c, m, hn::Sin(d, m), hn::Cos(d, m), sinE, cosE);

        // In the orbit plane from the perigee: a (cos E - e) and a sqrt(1 - e^2) sin E, turned by the
        // argument of perigee; the same point as r (cos u, sin u) without the true anomaly.
        const V px = hn::Mul(a, hn::Sub(cosE, e));
        const V py = hn::Mul(a, hn::Mul(root, sinE));
        const V xPlane = hn::NegMulAdd(py, sinW, hn::Mul(px, cosW));
        const V yPlane = hn::MulAdd(py, cosW, hn::Mul(px, sinW));

        const V node = LessWholeTurns(d, hn::MulAdd(nodeRate, dt, hn::Set(d, c.nodeAtReference)));
        const V cosNode = hn::Cos(d, node);
        const V sinNode = hn::Sin(d, node);
        const V yInclined = hn::Mul(yPlane, cosI);
        const V x = hn::NegMulAdd(yInclined, sinNode, hn::Mul(xPlane, cosNode));
        const V y = hn::MulAdd(yInclined, cosNode, hn::Mul(xPlane, sinNode));
        const V z = hn::Mul(yPlane, sinI);

        const V k = hn::Div(hn::Set(d, c.meanMotion * c.semiMajorAxis), hn::NegMulAdd(e, cosE, one));
        const V rootCosE = hn::Mul(root, cosE);
        const V vxPlane = hn::Neg(hn::Mul(hn::MulAdd(rootCosE, sinW, hn::Mul(cosW, sinE)), k));
        const V vyPlane = hn::Mul(hn::NegMulAdd(sinW, sinE, hn::Mul(rootCosE, cosW)), k);
        const V vyInclined = hn::Mul(vyPlane, cosI);
        const V vx =
            hn::NegMulAdd(y, nodeRate, hn::NegMulAdd(vyInclined, sinNode, hn::Mul(vxPlane, cosNode)));
        const V vy = hn::MulAdd(x, nodeRate, hn::MulAdd(vyInclined, cosNode, hn::Mul(vxPlane, sinNode)));
        const V vz = hn::Mul(vyPlane, sinI);

        // Line of sight from the site, as LineOfSight forms it.
        const V dx = hn::Sub(x, hn::Set(d, site.ecefX));
        const V dy = hn::Sub(y, hn::Set(d, site.ecefY));
        const V dz = hn::Sub(z, hn::Set(d, site.ecefZ));
        const V range = hn::Sqrt(hn::MulAdd(dx, dx, hn::MulAdd(dy, dy, hn::Mul(dz, dz))));
        const V inverseRange = hn::Div(one, range);
        const V ux = hn::Mul(dx, inverseRange);
        const V uy = hn::Mul(dy, inverseRange);
        const V uz = hn::Mul(dz, inverseRange);
        const V sinLat = hn::Set(d, site.sinLat);
        const V cosLat = hn::Set(d, site.cosLat);
        const V sinLon = hn::Set(d, site.sinLon);
        const V cosLon = hn::Set(d, site.cosLon);
        const V q = hn::MulAdd(uy, sinLon, hn::Mul(ux, cosLon));
        const V north = hn::NegMulAdd(q, sinLat, hn::Mul(uz, cosLat));
        const V east = hn::NegMulAdd(ux, sinLon, hn::Mul(uy, cosLon));
        const V up = hn::MulAdd(q, cosLat, hn::Mul(uz, sinLat));
        const V horizontal = hn::Sqrt(hn::MulAdd(east, east, hn::Mul(north, north)));
        const auto overhead = hn::Eq(horizontal, zero);
        const V vertical =
            hn::IfThenElse(hn::Ge(up, zero), hn::Set(d, kQuarterTurn), hn::Set(d, -kQuarterTurn));

        hn::StoreU(x, d, out.satX.data() + i);
        hn::StoreU(y, d, out.satY.data() + i);
        hn::StoreU(z, d, out.satZ.data() + i);
        hn::StoreU(range, d, out.range.data() + i);
        hn::StoreU(hn::MulAdd(vx, ux, hn::MulAdd(vy, uy, hn::Mul(vz, uz))), d, out.rangeRate.data() + i);
        hn::StoreU(hn::IfThenElse(overhead, vertical, hn::Atan(d, hn::Div(up, horizontal))), d,
                   out.elevation.data() + i);
        hn::StoreU(hn::IfThenElseZero(hn::Not(overhead), Azimuth(d, north, east)), d, out.azimuth.data() + i);
        hn::StoreU(north, d, out.north.data() + i);
        hn::StoreU(east, d, out.east.data() + i);
        hn::StoreU(up, d, out.up.data() + i);
    }
}

} // namespace zelt::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif // ZELT_HAVE_HWY

#if !defined(ZELT_HAVE_HWY) || HWY_ONCE

#if defined(ZELT_HAVE_HWY)
namespace zelt
{
HWY_EXPORT(ObserveBlockImpl);
} // namespace zelt
#endif

void ObservePlain(const GpsAlmanac& almanac, const OrbitConstants& constants, const PredictionSite& site,
                  GpsTime t, ObservationBlock& out, int row)
{
    const SatelliteState s = AlmanacOrbit(almanac, constants, t);
    const SightLine sight = site.LineOfSight(s.x, s.y, s.z);
    out.satX[row] = s.x;
    out.satY[row] = s.y;
    out.satZ[row] = s.z;
    out.range[row] = sight.range;
    // The site is fixed in the earth frame: the range rate is the satellite velocity along the sight.
    out.rangeRate[row] = s.vx * sight.unitX + s.vy * sight.unitY + s.vz * sight.unitZ;
    out.elevation[row] = sight.elevation;
    out.azimuth[row] = sight.azimuth;
    out.north[row] = sight.north;
    out.east[row] = sight.east;
    out.up[row] = sight.up;
}

void ObserveBlock(const GpsAlmanac& almanac, const OrbitConstants& constants, const PredictionSite& site,
                  const GpsTime* times, int count, ObservationBlock& out)
{
    count = std::clamp(count, 0, kObservationBlockSize);
#if defined(ZELT_HAVE_HWY)
    (void)almanac;
    HWY_DYNAMIC_DISPATCH(zelt::ObserveBlockImpl)(constants, site, times, count, out);
#else
    for (int i = 0; i < count; ++i)
        ObservePlain(almanac, constants, site, times[i], out, i);
#endif
}

#endif
