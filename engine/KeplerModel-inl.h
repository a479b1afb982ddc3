// The Keplerian orbit and the line of sight to it, written once over an ops policy: ScalarOps, or the
// SIMD policy of each target in KeplerOrbit.cpp, where V holds one instant per lane, and over a view of
// the records' terms (KeplerTermViews-inl.h), one record for every lane or one of its own for each.
// Every lane takes the same instructions; only the properties that the lanes' records share choose a
// branch.
//
// KeplerOrbit.cpp includes this text inside a namespace, once for each SIMD target (within the
// target's region, whose instruction set the code must be compiled for) and once for ScalarOps. It
// has no include guard and includes nothing: the includer brings KeplerOrbit.h, GlonassNodeRows.h,
// KeplerTermViews-inl.h, GlonassHermiteModel-inl.h, <algorithm>, <array>, <cstdint> and <numbers>
// first, and defines ZELT_KERNEL_STEP.

// cos(-5 degrees) and sin(-5 degrees): the tilt of BeiDou's frame of the geostationary elements.
constexpr double kCosGeoTilt = 0.99619469809174553;
constexpr double kSinGeoTilt = -0.087155742747658174;
constexpr double kFullTurn = 6.28318530717959;

// pi/2 in three parts, the first two of 45 bits, so that a count of quarter turns times each is exact.
constexpr double kQuarterTurnHigh = 1.5707963267948912;
constexpr double kQuarterTurnMiddle = 5.390302858158031e-15;
constexpr double kQuarterTurnLow = 8.843720566135701e-29;
constexpr double kQuarterTurnsPerRadian = 0.6366197723675814; // 2/pi
// The Taylor series of sin r and cos r after their first terms, highest degree first: for |r| up to
// pi/4 the first terms left out stay under 1e-19 and 3e-18.
constexpr std::array<double, 8> kSineSeries = {
    1.0 / 355687428096000, -1.0 / 1307674368000, 1.0 / 6227020800, -1.0 / 39916800,
    1.0 / 362880,          -1.0 / 5040,          1.0 / 120,        -1.0 / 6};
constexpr std::array<double, 8> kCosineSeries = {
    1.0 / 20922789888000, -1.0 / 87178291200, 1.0 / 479001600, -1.0 / 3628800,
    1.0 / 40320,          -1.0 / 720,         1.0 / 24,        -1.0 / 2};
// The Taylor series of atan t after its first term, over t^3, highest degree first: for |t| up to
// tan(pi/16) the first term left out stays under 4e-18.
constexpr std::array<double, 10> kArctangentSeries = {1.0 / 21,  -1.0 / 19, 1.0 / 17, -1.0 / 15, 1.0 / 13,
                                                      -1.0 / 11, 1.0 / 9,   -1.0 / 7, 1.0 / 5,   -1.0 / 3};
// tan(pi/16), tan(pi/8) and tan(3 pi/16): the arctangent series is taken from the nearest of 0, pi/8
// and pi/4.
constexpr double kTanSixteenthTurn = 0.19891236737965800;
constexpr double kTanEighthTurn = 0.41421356237309505;
constexpr double kTanThreeSixteenthsTurn = 0.66817863791929892;

template <class V> struct EarthFixedState {
    V x;
    V y;
    V z;
    V vx;
    V vy;
    V vz;
};

// x less its whole turns: the reduction of Norm2Pi without its final step into [0, 2 pi), which a
// sine and a cosine do not need.
template <class Ops, class V = typename Ops::V> V LessWholeTurns(const Ops& ops, V x)
{
    const V turns = ops.Trunc(ops.Mul(x, ops.Set(1 / kFullTurn)));
    return ops.NegMulAdd(turns, ops.Set(kFullTurn), x);
}

// The polynomial of `series` (highest degree first) at t.
template <class Ops, std::size_t N, class V = typename Ops::V>
V Polynomial(const Ops& ops, const std::array<double, N>& series, V t)
{
    V p = ops.Set(series[0]);
    for (std::size_t i = 1; i < N; ++i)
        p = ops.MulAdd(p, t, ops.Set(series[i]));
    return p;
}

// sin x and cos x together, for x within a few turns of zero: x less its nearest multiple of pi/2,
// both series there, then the exchange and signs of the quadrant. NaN gives NaN.
template <class Ops, class V = typename Ops::V> void SinCos(const Ops& ops, V x, V& sinX, V& cosX)
{
    const V one = ops.Set(1.0);
    const V zero = ops.Set(0.0);
    const V turns = ops.Round(ops.Mul(x, ops.Set(kQuarterTurnsPerRadian)));
    V r = ops.NegMulAdd(turns, ops.Set(kQuarterTurnHigh), x);
    r = ops.NegMulAdd(turns, ops.Set(kQuarterTurnMiddle), r);
    r = ops.NegMulAdd(turns, ops.Set(kQuarterTurnLow), r);
    const V r2 = ops.Mul(r, r);
    const V sinR = ops.MulAdd(ops.Mul(r2, r), Polynomial(ops, kSineSeries, r2), r);
    const V cosR = ops.MulAdd(r2, Polynomial(ops, kCosineSeries, r2), one);
    // The quadrant q = turns mod 4 makes (sin x, cos x) of (s, c) = (sin r, cos r): (s, c), (c, -s),
    // (-s, -c), (-c, s).
    const V quadrant = ops.NegMulAdd(ops.Floor(ops.Mul(turns, ops.Set(0.25))), ops.Set(4.0), turns);
    const V upperHalf = ops.Floor(ops.Mul(quadrant, ops.Set(0.5)));
    const auto odd = ops.Eq(ops.NegMulAdd(upperHalf, ops.Set(2.0), quadrant), one);
    const V s = ops.IfThenElse(odd, cosR, sinR);
    const V c = ops.IfThenElse(odd, sinR, cosR);
    sinX = ops.IfThenElse(ops.Eq(upperHalf, one), ops.Sub(zero, s), s);
    // Quadrants 1 and 2, within 1/2 of 3/2.
    const V fromMiddle = ops.Sub(quadrant, ops.Set(1.5));
    cosX = ops.IfThenElse(ops.Lt(ops.Mul(fromMiddle, fromMiddle), one), ops.Sub(zero, c), c);
}

// The angle of the direction (x, y) from the x axis in (-pi, pi], as atan2 gives it, from one
// division: the smaller magnitude over the larger gives an angle in [0, pi/4], whose series runs from
// the nearest of 0, pi/8 and pi/4; the octant then places it. The origin gives 0, and y = -0 counts as
// y = 0. NaN gives NaN.
template <class Ops, class V = typename Ops::V> ZELT_KERNEL_STEP V Atan2(const Ops& ops, V y, V x)
{
    const V zero = ops.Set(0.0);
    const V absX = ops.Abs(x);
    const V absY = ops.Abs(y);
    const auto steep = ops.Lt(absX, absY);
    const V smaller = ops.IfThenElse(steep, absX, absY);
    const V larger = ops.IfThenElse(steep, absY, absX);
    // From pi/8 with c = tan(pi/8), or from pi/4 with c = 1: atan(s/l) = atan(c) + atan((s - c l)/(l + c s)).
    const auto pastSixteenth = ops.Lt(ops.Mul(larger, ops.Set(kTanSixteenthTurn)), smaller);
    const auto pastThreeSixteenths = ops.Lt(ops.Mul(larger, ops.Set(kTanThreeSixteenthsTurn)), smaller);
    const V c = ops.IfThenElse(pastThreeSixteenths, ops.Set(1.0),
                               ops.IfThenElse(pastSixteenth, ops.Set(kTanEighthTurn), zero));
    const V from = ops.IfThenElse(pastThreeSixteenths, ops.Set(std::numbers::pi / 4),
                                  ops.IfThenElse(pastSixteenth, ops.Set(std::numbers::pi / 8), zero));
    const V t = ops.Div(ops.NegMulAdd(c, larger, smaller), ops.MulAdd(c, smaller, larger));
    const V t2 = ops.Mul(t, t);
    V angle = ops.Add(from, ops.MulAdd(ops.Mul(t2, t), Polynomial(ops, kArctangentSeries, t2), t));
    angle = ops.IfThenElse(steep, ops.Sub(ops.Set(std::numbers::pi / 2), angle), angle);
    angle = ops.IfThenElse(ops.Lt(x, zero), ops.Sub(ops.Set(std::numbers::pi), angle), angle);
    angle = ops.IfThenElse(ops.Lt(y, zero), ops.Sub(zero, angle), angle);
    return ops.IfThenElse(ops.Eq(larger, zero), zero, angle);
}

// (cos a, sin a) turned into (cos(a + x), sin(a + x)) for a small angle x, whose sine and cosine
// come from their series: the first omitted terms stay under 1e-18 for |x| < 0.11.
template <class Ops, class V = typename Ops::V> void TurnBySmallAngle(const Ops& ops, V x, V& cosA, V& sinA)
{
    const V one = ops.Set(1.0);
    const V x2 = ops.Mul(x, x);
    // sin x = x (1 - x^2/6 (1 - x^2/20 (1 - x^2/42 (1 - x^2/72)))), cos likewise with 2, 12, 30, 56, 90.
    V s = ops.NegMulAdd(x2, ops.Set(1.0 / 72), one);
    s = ops.NegMulAdd(ops.Mul(x2, ops.Set(1.0 / 42)), s, one);
    s = ops.NegMulAdd(ops.Mul(x2, ops.Set(1.0 / 20)), s, one);
    s = ops.NegMulAdd(ops.Mul(x2, ops.Set(1.0 / 6)), s, one);
    const V sinX = ops.Mul(x, s);
    V c = ops.NegMulAdd(x2, ops.Set(1.0 / 90), one);
    c = ops.NegMulAdd(ops.Mul(x2, ops.Set(1.0 / 56)), c, one);
    c = ops.NegMulAdd(ops.Mul(x2, ops.Set(1.0 / 30)), c, one);
    c = ops.NegMulAdd(ops.Mul(x2, ops.Set(1.0 / 12)), c, one);
    const V cosX = ops.NegMulAdd(ops.Mul(x2, ops.Set(0.5)), c, one);
    const V sinSum = ops.MulAdd(sinA, cosX, ops.Mul(cosA, sinX));
    cosA = ops.NegMulAdd(sinA, sinX, ops.Mul(cosA, cosX));
    sinA = sinSum;
}

// sin and cos of the eccentric anomaly E = M + delta. For a small eccentricity the rotation of M by
// delta takes the series; otherwise E gets a sine and a cosine of its own.
template <class Ops, class Terms, class V = typename Ops::V>
void SinCosOfAnomaly(const Ops& ops, const Terms& k, V m, V sinM, V cosM, V delta, V& sinE, V& cosE)
{
    if (k.Branches().smallEccentricity) {
        cosE = cosM;
        sinE = sinM;
        TurnBySmallAngle(ops, delta, cosE, sinE);
        return;
    }
    SinCos(ops, ops.Add(m, delta), sinE, cosE);
}

// Kepler's equation E - e sin E = M: the closed series delta = sin M (e (1 - e^2 / 8) + e^2 cos M),
// then the record's Newton steps, each without a sine or cosine of its own for a small eccentricity.
template <class Ops, class Terms, class V = typename Ops::V>
void EccentricAnomaly(const Ops& ops, const Terms& k, V m, V& sinE, V& cosE)
{
    V sinM;
    V cosM;
    SinCos(ops, m, sinM, cosM);
    const V e = Term<&KeplerTerms::eccentricity>(k);
    // Worked out here rather than read with the record's terms: a few operations cost less than
    // gathering two more terms for each instant.
    const V eSquared = ops.Mul(e, e);
    const V seriesSinM = ops.Mul(e, ops.NegMulAdd(eSquared, ops.Set(0.125), ops.Set(1.0)));
    V delta = ops.Mul(sinM, ops.MulAdd(eSquared, cosM, seriesSinM));
    SinCosOfAnomaly(ops, k, m, sinM, cosM, delta, sinE, cosE);
    for (int step = 0; step < k.Branches().newtonSteps; ++step) {
        // E - e sin E - M is delta - e sin E; its derivative 1 - e cos E.
        delta = ops.Add(delta, ops.Div(ops.MulSub(e, sinE, delta), ops.NegMulAdd(e, cosE, ops.Set(1.0))));
        SinCosOfAnomaly(ops, k, m, sinM, cosM, delta, sinE, cosE);
    }
}

// s sin 2 Phi + c cos 2 Phi, and its rate for Phi changing at phiRate.
template <class Ops, class V = typename Ops::V>
void Harmonic(const Ops& ops, V s, V c, V sin2Phi, V cos2Phi, V twicePhiRate, V& value, V& rate)
{
    value = ops.MulAdd(s, sin2Phi, ops.Mul(c, cos2Phi));
    rate = ops.Mul(twicePhiRate, ops.NegMulAdd(c, sin2Phi, ops.Mul(s, cos2Phi)));
}

// The elements of BeiDou's geostationary orbits give the position in a frame tilted by -5 degrees
// about x and fixed at the reference: R_Z(we tk) R_X(-5 degrees) takes it to the earth-fixed frame.
template <class Ops, class Terms, class V = typename Ops::V>
EarthFixedState<V> FromInclinedFrame(const Ops& ops, const Terms& k, V tk, const EarthFixedState<V>& g)
{
    const V cosTilt = ops.Set(kCosGeoTilt);
    const V sinTilt = ops.Set(kSinGeoTilt);
    const V y = ops.MulAdd(sinTilt, g.z, ops.Mul(cosTilt, g.y));
    const V z = ops.NegMulAdd(sinTilt, g.y, ops.Mul(cosTilt, g.z));
    const V vy = ops.MulAdd(sinTilt, g.vz, ops.Mul(cosTilt, g.vy));
    const V vz = ops.NegMulAdd(sinTilt, g.vy, ops.Mul(cosTilt, g.vz));

    const V earthRate = Term<&KeplerTerms::earthRate>(k);
    V sinTurn;
    V cosTurn;
    SinCos(ops, LessWholeTurns(ops, ops.Mul(earthRate, tk)), sinTurn, cosTurn);
    EarthFixedState<V> s;
    s.x = ops.MulAdd(sinTurn, y, ops.Mul(cosTurn, g.x));
    s.y = ops.NegMulAdd(sinTurn, g.x, ops.Mul(cosTurn, y));
    s.z = z;
    // The frame turns under the satellite: the earth's rate adds (we y, -we x).
    s.vx = ops.MulAdd(earthRate, s.y, ops.MulAdd(sinTurn, vy, ops.Mul(cosTurn, g.vx)));
    s.vy = ops.NegMulAdd(earthRate, s.x, ops.NegMulAdd(sinTurn, g.vx, ops.Mul(cosTurn, vy)));
    s.vz = vz;
    return s;
}

// Position and velocity at the instants t.
template <class Ops, class Terms, class V = typename Ops::V>
EarthFixedState<V> KeplerStateAt(const Ops& ops, const Terms& k, V t)
{
    const V one = ops.Set(1.0);
    const V tk = ops.Sub(t, Term<&KeplerTerms::reference>(k));

    // The mean anomaly grows at the mean motion, which itself changes at CNAV's rate.
    const V meanMotionRate = Term<&KeplerTerms::meanMotionRate>(k);
    const V meanMotion = Term<&KeplerTerms::meanMotion>(k);
    const V meanAnomalyRate = ops.MulAdd(meanMotionRate, tk, meanMotion);
    const V averageMeanMotion = ops.MulAdd(ops.Mul(ops.Set(0.5), meanMotionRate), tk, meanMotion);
    const V m =
        LessWholeTurns(ops, ops.MulAdd(averageMeanMotion, tk, Term<&KeplerTerms::meanAnomalyAtReference>(k)));
    V sinE;
    V cosE;
    EccentricAnomaly(ops, k, m, sinE, cosE);

    // In the orbit plane from the perigee, (cos E - e, sqrt(1 - e^2) sin E) is the direction of the true
    // anomaly times 1 - e cos E; turned by the argument of perigee it gives the argument of latitude
    // Phi without an arctangent.
    const V e = Term<&KeplerTerms::eccentricity>(k);
    const V root = Term<&KeplerTerms::rootOneMinusEccSq>(k);
    const V cosW = Term<&KeplerTerms::cosArgPerigee>(k);
    const V sinW = Term<&KeplerTerms::sinArgPerigee>(k);
    const V semiMajorAxisRate = Term<&KeplerTerms::semiMajorAxisRate>(k);
    const V a = ops.MulAdd(semiMajorAxisRate, tk, Term<&KeplerTerms::semiMajorAxis>(k));
    const V oneMinusECosE = ops.NegMulAdd(e, cosE, one);
    const V inverse = ops.Div(one, oneMinusECosE);
    const V px = ops.Sub(cosE, e);
    const V py = ops.Mul(root, sinE);
    V cosU = ops.Mul(ops.NegMulAdd(py, sinW, ops.Mul(px, cosW)), inverse);
    V sinU = ops.Mul(ops.MulAdd(py, cosW, ops.Mul(px, sinW)), inverse);
    const V eccentricAnomalyRate = ops.Mul(meanAnomalyRate, inverse);
    V r = ops.Mul(a, oneMinusECosE);
    V rRate = ops.MulAdd(semiMajorAxisRate, oneMinusECosE,
                         ops.Mul(ops.Mul(a, e), ops.Mul(sinE, eccentricAnomalyRate)));
    V uRate = ops.Mul(root, ops.Mul(eccentricAnomalyRate, inverse));
    V cosI = Term<&KeplerTerms::cosInclination>(k);
    V sinI = Term<&KeplerTerms::sinInclination>(k);
    V iRate = Term<&KeplerTerms::inclinationRate>(k);

    if (k.Branches().perturbed) {
        // The harmonic corrections in 2 Phi turn the argument of latitude and the inclination by small
        // angles and lengthen the radius.
        const V sin2Phi = ops.Mul(ops.Add(sinU, sinU), cosU);
        const V cos2Phi = ops.MulSub(cosU, cosU, ops.Mul(sinU, sinU));
        const V twicePhiRate = ops.Add(uRate, uRate);
        V du;
        V duRate;
        V dr;
        V drRate;
        V di;
        V diRate;
        Harmonic(ops, Term<&KeplerTerms::cus>(k), Term<&KeplerTerms::cuc>(k), sin2Phi, cos2Phi, twicePhiRate,
                 du, duRate);
        Harmonic(ops, Term<&KeplerTerms::crs>(k), Term<&KeplerTerms::crc>(k), sin2Phi, cos2Phi, twicePhiRate,
                 dr, drRate);
        Harmonic(ops, Term<&KeplerTerms::cis>(k), Term<&KeplerTerms::cic>(k), sin2Phi, cos2Phi, twicePhiRate,
                 di, diRate);
        TurnBySmallAngle(ops, du, cosU, sinU);
        uRate = ops.Add(uRate, duRate);
        r = ops.Add(r, dr);
        rRate = ops.Add(rRate, drRate);
        // The inclination's drift joins the small angle: IDOT tk stays under 0.11 rad for years.
        TurnBySmallAngle(ops, ops.MulAdd(iRate, tk, di), cosI, sinI);
        iRate = ops.Add(iRate, diRate);
    }

    const V xPlane = ops.Mul(r, cosU);
    const V yPlane = ops.Mul(r, sinU);
    const V vxPlane = ops.NegMulAdd(uRate, yPlane, ops.Mul(rRate, cosU));
    const V vyPlane = ops.MulAdd(uRate, xPlane, ops.Mul(rRate, sinU));

    const V nodeRate = Term<&KeplerTerms::nodeRate>(k);
    V sinNode;
    V cosNode;
    SinCos(ops, LessWholeTurns(ops, ops.MulAdd(nodeRate, tk, Term<&KeplerTerms::nodeAtReference>(k))),
           sinNode, cosNode);
    const V yInclined = ops.Mul(yPlane, cosI);
    const V vyInclined = ops.NegMulAdd(ops.Mul(yPlane, sinI), iRate, ops.Mul(vyPlane, cosI));
    EarthFixedState<V> s;
    s.x = ops.NegMulAdd(yInclined, sinNode, ops.Mul(xPlane, cosNode));
    s.y = ops.MulAdd(yInclined, cosNode, ops.Mul(xPlane, sinNode));
    s.z = ops.Mul(yPlane, sinI);
    s.vx = ops.NegMulAdd(s.y, nodeRate, ops.NegMulAdd(vyInclined, sinNode, ops.Mul(vxPlane, cosNode)));
    s.vy = ops.MulAdd(s.x, nodeRate, ops.MulAdd(vyInclined, cosNode, ops.Mul(vxPlane, sinNode)));
    s.vz = ops.MulAdd(yInclined, iRate, ops.Mul(vyPlane, sinI));
    if (k.Branches().inclinedFrame)
        return FromInclinedFrame(ops, k, tk, s);
    return s;
}

// Azimuth from north through east in [0, 2 pi); 0 where both are 0.
template <class Ops, class V = typename Ops::V> V Azimuth(const Ops& ops, V north, V east)
{
    const V az = Atan2(ops, east, north);
    return ops.IfThenElse(ops.Lt(az, ops.Set(0.0)), ops.Add(az, ops.Set(kFullTurn)), az);
}

// The satellite seen from the site, as LineOfSight forms it, into rows from `row`.
template <class Ops, class V = typename Ops::V>
void StoreObservation(const Ops& ops, const PredictionSite& site, const EarthFixedState<V>& s,
                      ObservationBlock& out, int row)
{
    const V dx = ops.Sub(s.x, ops.Set(site.ecefX));
    const V dy = ops.Sub(s.y, ops.Set(site.ecefY));
    const V dz = ops.Sub(s.z, ops.Set(site.ecefZ));
    const V range = ops.Sqrt(ops.MulAdd(dx, dx, ops.MulAdd(dy, dy, ops.Mul(dz, dz))));
    const V inverseRange = ops.Div(ops.Set(1.0), range);
    const V ux = ops.Mul(dx, inverseRange);
    const V uy = ops.Mul(dy, inverseRange);
    const V uz = ops.Mul(dz, inverseRange);
    const V sinLat = ops.Set(site.sinLat);
    const V cosLat = ops.Set(site.cosLat);
    const V sinLon = ops.Set(site.sinLon);
    const V cosLon = ops.Set(site.cosLon);
    const V q = ops.MulAdd(uy, sinLon, ops.Mul(ux, cosLon));
    const V north = ops.NegMulAdd(q, sinLat, ops.Mul(uz, cosLat));
    const V east = ops.NegMulAdd(ux, sinLon, ops.Mul(uy, cosLon));
    const V up = ops.MulAdd(q, cosLat, ops.Mul(uz, sinLat));
    const V horizontal = ops.Sqrt(ops.MulAdd(east, east, ops.Mul(north, north)));

    ops.Store(s.x, out.satX.data() + row);
    ops.Store(s.y, out.satY.data() + row);
    ops.Store(s.z, out.satZ.data() + row);
    ops.Store(range, out.range.data() + row);
    // The site is fixed in the earth frame: the range rate is the satellite velocity along the sight.
    ops.Store(ops.MulAdd(s.vx, ux, ops.MulAdd(s.vy, uy, ops.Mul(s.vz, uz))), out.rangeRate.data() + row);
    ops.Store(Atan2(ops, up, horizontal), out.elevation.data() + row);
    ops.Store(Azimuth(ops, north, east), out.azimuth.data() + row);
    ops.Store(north, out.north.data() + row);
    ops.Store(east, out.east.data() + row);
    ops.Store(up, out.up.data() + row);
}

// times[0..count-1] into the first `count` rows of `out`, count in [0, kObservationBlockSize], the
// vector from row i at its instants t in the state stateAt(i, t) gives.
template <class Ops, class StateAt>
void ObserveTimes(const Ops& ops, StateAt stateAt, const PredictionSite& site, const GpsTime* times,
                  int count, ObservationBlock& out)
{
    // The last instant repeated fills the last vector, so that every instant takes the same path.
    // The lane count is a power of two no larger than the block.
    alignas(64) std::array<double, kObservationBlockSize> t;
    std::copy_n(times, count, t.begin());
    std::fill(t.begin() + count, t.end(), count > 0 ? times[count - 1] : 0.0);
    for (int i = 0; i < count; i += ops.Lanes())
        StoreObservation(ops, site, stateAt(i, ops.Load(t.data() + i)), out, i);
}

// Every instant with the record `k`.
template <class Ops, class V = typename Ops::V>
void ObserveInstants(const Ops& ops, const KeplerTerms& k, const PredictionSite& site, const GpsTime* times,
                     int count, ObservationBlock& out)
{
    const OneRecord<Ops> terms(ops, k);
    ObserveTimes(
        ops, [&](int, V t) { return KeplerStateAt(ops, terms, t); }, site, times, count, out);
}

// Each instant with its own record, records[recordOf[i]] for times[i]. False, with nothing evaluated,
// unless every record takes the branches of the first.
template <class Ops, class V = typename Ops::V>
bool ObserveInstantsOwnRecords(const Ops& ops, const KeplerTerms* records, const int* recordOf,
                               const PredictionSite& site, const GpsTime* times, int count,
                               ObservationBlock& out)
{
    if (count <= 0)
        return true;
    // The last instant's record fills the last vector, as its time does.
    alignas(64) std::array<std::int64_t, kObservationBlockSize> index;
    for (int i = 0; i < kObservationBlockSize; ++i)
        index[i] = recordOf[std::min(i, count - 1)];
    const KeplerTerms& branches = records[recordOf[0]];
    const auto lanes = [&](int column) {
        return LaneRecords<Ops>(ops, branches, records, index.data() + column);
    };
    // Checked on the gathered term, whose loads bring in the records' memory for the evaluation.
    const V shared = ops.Set(branches.branches);
    for (int i = 0; i < count; i += ops.Lanes()) {
        if (!ops.AllEqual(Term<&KeplerTerms::branches>(lanes(i)), shared))
            return false;
    }
    ObserveTimes(
        ops, [&](int column, V t) { return KeplerStateAt(ops, lanes(column), t); }, site, times, count, out);
    return true;
}

// Instants between GLONASS nodes of their own, nodes columns [0, count) for times[0..count-1], seen
// from the site into the same rows of `out`; the columns of `nodes` up to the vector width after
// `count` take the last instant's nodes.
template <class Ops, class V = typename Ops::V>
void ObserveNodes(const Ops& ops, GlonassNodeRows& nodes, const PredictionSite& site, const GpsTime* times,
                  int count, ObservationBlock& out)
{
    if (count <= 0)
        return;
    nodes.Repeat(count - 1,
                 std::min(kObservationBlockSize, (count + ops.Lanes() - 1) / ops.Lanes() * ops.Lanes()));
    const auto stateAt = [&](int i, V t) {
        const auto load = [&](const GlonassNodeRows::Axes& axes) {
            return std::array<V, 3>{ops.Load(axes[0].data() + i), ops.Load(axes[1].data() + i),
                                    ops.Load(axes[2].data() + i)};
        };
        const HermiteNodes<V> lanes{ops.Load(nodes.fromTime.data() + i),
                                    ops.Load(nodes.span.data() + i),
                                    load(nodes.fromPosition),
                                    load(nodes.fromVelocity),
                                    load(nodes.fromAcceleration),
                                    load(nodes.toPosition),
                                    load(nodes.toVelocity),
                                    load(nodes.toAcceleration)};
        std::array<V, 3> position;
        std::array<V, 3> velocity;
        HermiteState(ops, lanes, t, position, velocity);
        return EarthFixedState<V>{position[0], position[1], position[2],
                                  velocity[0], velocity[1], velocity[2]};
    };
    ObserveTimes(ops, stateAt, site, times, count, out);
}
