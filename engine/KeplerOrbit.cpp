#include "engine/KeplerOrbit.h"

#include "engine/Datum.h"
#include "engine/GlonassNodeRows.h"
#include "engine/ScalarOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>

// A step of the kernels that takes and gives vectors of several registers, which a call would pass
// through memory, inlined whatever the compiler's estimate of its size: where measured faster.
#if !defined(ZELT_KERNEL_STEP)
#if defined(__GNUC__)
#define ZELT_KERNEL_STEP inline __attribute__((always_inline))
#else
#define ZELT_KERNEL_STEP inline
#endif
#endif

#if defined(ZELT_HAVE_HWY)

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/KeplerOrbit.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include "engine/SimdDispatch.h"

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace zelt::HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// The ops policy of this target: the names of ScalarOps on the widest vector of doubles.
struct SimdOps {
    using D = hn::ScalableTag<double>;
    using V = hn::Vec<D>;
    using M = hn::Mask<D>;
    // The lanes' records: where they are at most two, the first lane's and the last lane's (where
    // `second`), which a vector of instants close in time mostly holds; each lane's place in the
    // array, in doubles from its start, for a gather otherwise.
    struct Index {
        bool twoAtMost;
        std::int64_t first;
        std::int64_t last;
        M second;
        hn::Vec<hn::RebindToSigned<D>> offsets;
    };
    D d;

    HWY_INLINE int Lanes() const { return static_cast<int>(hn::Lanes(d)); }
    HWY_INLINE V Set(double x) const { return hn::Set(d, x); }
    HWY_INLINE V Load(const double* p) const { return hn::LoadU(d, p); }
    HWY_INLINE void Store(V v, double* p) const { hn::StoreU(v, d, p); }
    // The record indices at p, one per lane, and the field of each lane's record: two broadcasts
    // where the lanes hold at most two records, a gather otherwise.
    template <class Record> HWY_INLINE Index RecordIndex(const std::int64_t* p) const
    {
        static_assert(sizeof(Record) % sizeof(double) == 0, "records are whole doubles apart");
        const hn::RebindToSigned<D> di;
        const auto records = hn::LoadU(di, p);
        const std::int64_t first = p[0];
        const std::int64_t last = p[Lanes() - 1];
        const auto isLast = hn::Eq(records, hn::Set(di, last));
        const bool twoAtMost = hn::AllTrue(di, hn::Or(hn::Eq(records, hn::Set(di, first)), isLast));
        return {twoAtMost, first, last, hn::RebindMask(d, isLast),
                hn::Mul(records, hn::Set(di, static_cast<std::int64_t>(sizeof(Record) / sizeof(double))))};
    }
    template <class Record>
    HWY_INLINE V Term(const Record* records, double Record::*field, const Index& index) const
    {
        if (index.twoAtMost)
            return hn::IfThenElse(index.second, hn::Set(d, records[index.last].*field),
                                  hn::Set(d, records[index.first].*field));
        return hn::GatherIndex(d, &(records->*field), index.offsets);
    }

    HWY_INLINE V Add(V a, V b) const { return hn::Add(a, b); }
    HWY_INLINE V Sub(V a, V b) const { return hn::Sub(a, b); }
    HWY_INLINE V Mul(V a, V b) const { return hn::Mul(a, b); }
    HWY_INLINE V Div(V a, V b) const { return hn::Div(a, b); }
    HWY_INLINE V MulAdd(V a, V b, V c) const { return hn::MulAdd(a, b, c); }
    HWY_INLINE V MulSub(V a, V b, V c) const { return hn::MulSub(a, b, c); }
    HWY_INLINE V NegMulAdd(V a, V b, V c) const { return hn::NegMulAdd(a, b, c); }

    HWY_INLINE V Sqrt(V a) const { return hn::Sqrt(a); }
    HWY_INLINE V Trunc(V a) const { return hn::Trunc(a); }
    HWY_INLINE V Round(V a) const { return hn::Round(a); }
    HWY_INLINE V Floor(V a) const { return hn::Floor(a); }
    HWY_INLINE V Abs(V a) const { return hn::Abs(a); }

    HWY_INLINE M Lt(V a, V b) const { return hn::Lt(a, b); }
    HWY_INLINE M Eq(V a, V b) const { return hn::Eq(a, b); }
    HWY_INLINE bool AllEqual(V a, V b) const { return hn::AllTrue(d, hn::Eq(a, b)); }
    HWY_INLINE V IfThenElse(M m, V yes, V no) const { return hn::IfThenElse(m, yes, no); }
};

#include "engine/PairedOps-inl.h"
// The model reads its terms through the views.
#include "engine/KeplerTermViews-inl.h"

#include "engine/GlonassHermiteModel-inl.h"
#include "engine/KeplerModel-inl.h"

// Up to four vectors at a time for the Keplerian model and two for the GLONASS interpolation, which
// measured fastest, as far as the instants fill them and a block holds that many lanes.
constexpr std::size_t kMaxDoubleLanes = HWY_MAX_BYTES / sizeof(double);
constexpr auto kBlockLanes = static_cast<std::size_t>(kObservationBlockSize);
using PairOps = std::conditional_t<2 * kMaxDoubleLanes <= kBlockLanes, PairedOps<SimdOps>, SimdOps>;
using QuadOps = std::conditional_t<4 * kMaxDoubleLanes <= kBlockLanes, PairedOps<PairOps>, PairOps>;

// evaluate(ops) with SimdOps, or PairOps where `count` instants fill more than one vector.
template <class Evaluate> void UpToTwoVectors(int count, Evaluate evaluate)
{
    if (count > SimdOps().Lanes())
        evaluate(PairOps());
    else
        evaluate(SimdOps());
}

// The same with QuadOps where they fill more than two.
template <class Evaluate> void UpToFourVectors(int count, Evaluate evaluate)
{
    if (count > 2 * SimdOps().Lanes())
        evaluate(QuadOps());
    else
        UpToTwoVectors(count, evaluate);
}

void ObserveKeplerSimd(const KeplerTerms& k, const PredictionSite& site, const GpsTime* times, int count,
                       ObservationBlock& out)
{
    UpToFourVectors(count, [&](const auto& ops) { ObserveInstants(ops, k, site, times, count, out); });
}

bool ObserveOwnRecordsSimd(const KeplerTerms* records, const int* recordOf, const PredictionSite& site,
                           const GpsTime* times, int count, ObservationBlock& out)
{
    bool shared = false;
    UpToFourVectors(count, [&](const auto& ops) {
        shared = ObserveInstantsOwnRecords(ops, records, recordOf, site, times, count, out);
    });
    return shared;
}

void ObserveNodesSimd(GlonassNodeRows& nodes, const PredictionSite& site, const GpsTime* times, int count,
                      ObservationBlock& out)
{
    UpToTwoVectors(count, [&](const auto& ops) { ObserveNodes(ops, nodes, site, times, count, out); });
}

} // namespace zelt::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif // ZELT_HAVE_HWY

#if !defined(ZELT_HAVE_HWY) || HWY_ONCE

namespace zelt::plain
{
// The model reads its terms through the views.
#include "engine/KeplerTermViews-inl.h"

#include "engine/GlonassHermiteModel-inl.h"
#include "engine/KeplerModel-inl.h"
} // namespace zelt::plain

#if defined(ZELT_HAVE_HWY)
namespace zelt
{
ZELT_SIMD_TABLE(ObserveKeplerSimd);
ZELT_SIMD_TABLE(ObserveOwnRecordsSimd);
ZELT_SIMD_TABLE(ObserveNodesSimd);
} // namespace zelt
#endif

namespace
{

// The constants of a system's interface document.
struct SystemConstants {
    double gm;        // m^3/s^2
    double earthRate; // rad/s
};

constexpr SystemConstants kWgs84Constants = {kDatum.gm, kDatum.earthRate}; // GPS, QZSS, NavIC
constexpr SystemConstants kGalileoConstants = {3.986004418e14, 7.2921151467e-5};
constexpr SystemConstants kBeiDouConstants = {3.986004418e14, 7.292115e-5};

SystemConstants ConstantsOf(GnssSystem system)
{
    switch (system) {
    case GnssSystem::Galileo:
        return kGalileoConstants;
    case GnssSystem::BeiDou:
        return kBeiDouConstants;
    default:
        return kWgs84Constants;
    }
}

constexpr double kSmallEccentricity = 0.1;
// The Newton steps stop once the anomaly's error is below this (40 um at a geostationary radius).
constexpr double kAnomalyTolerance = 1e-12;
constexpr int kMaxNewtonSteps = 4;

// The steps after the closed series, from a bound on the anomaly's error: the series leaves at most
// e^3 / 2 for the eccentricities of satellite orbits, and a step squares the error times at most
// e / (2 (1 - e)).
int NewtonStepsFor(double e)
{
    const double factor = e / (2 * (1 - e));
    double bound = 0.5 * e * e * e;
    int steps = 0;
    while (steps < kMaxNewtonSteps && !(bound < kAnomalyTolerance)) {
        bound = factor * bound * bound;
        ++steps;
    }
    return steps;
}

bool HasHarmonicCorrections(const KeplerRecord& r)
{
    return r.cuc != 0 || r.cus != 0 || r.crc != 0 || r.crs != 0 || r.cic != 0 || r.cis != 0;
}

} // namespace

KeplerTerms MakeKeplerTerms(const KeplerRecord& record)
{
    const SystemConstants constants = ConstantsOf(record.sat.system);
    const double a = record.semiMajorAxis;
    const double e = record.eccentricity;
    KeplerTerms k;
    k.reference = record.reference;
    k.semiMajorAxis = a;
    k.semiMajorAxisRate = record.semiMajorAxisRate;
    k.eccentricity = e;
    k.rootOneMinusEccSq = std::sqrt(1 - e * e);
    k.meanAnomalyAtReference = record.meanAnomaly;
    k.meanMotion = std::sqrt(constants.gm / (a * a * a)) + record.meanMotionDelta;
    k.meanMotionRate = record.meanMotionDeltaRate;
    k.cosArgPerigee = std::cos(record.argPerigee);
    k.sinArgPerigee = std::sin(record.argPerigee);
    k.cosInclination = std::cos(record.inclination);
    k.sinInclination = std::sin(record.inclination);
    k.inclinationRate = record.inclinationRate;
    k.cuc = record.cuc;
    k.cus = record.cus;
    k.crc = record.crc;
    k.crs = record.crs;
    k.cic = record.cic;
    k.cis = record.cis;
    // The almanac of a geostationary satellite is given in the earth-centred frame like any other.
    k.inclinedFrame = IsBeiDouGeo(record.sat) && record.message != NavMessage::Almanac;
    // The node counts the earth's rotation from the start of the system's week to the reference; an
    // earth-fixed frame turns with the earth after it too, the frame of the geostationary elements not.
    k.nodeAtReference = record.rightAscension - constants.earthRate * record.referenceOfWeek;
    k.nodeRate =
        k.inclinedFrame ? record.rightAscensionRate : record.rightAscensionRate - constants.earthRate;
    k.earthRate = constants.earthRate;
    k.newtonSteps = NewtonStepsFor(e);
    k.smallEccentricity = std::fabs(e) <= kSmallEccentricity;
    k.perturbed = HasHarmonicCorrections(record) || record.inclinationRate != 0;
    k.branches = KeplerBranches(k);
    return k;
}

KeplerTerms MakeKeplerTerms(const GpsAlmanac& almanac)
{
    KeplerRecord record;
    record.sat = {GnssSystem::Gps, 0};
    record.reference = almanac.week * kSecondsPerWeek + almanac.toa;
    record.referenceOfWeek = almanac.toa;
    record.semiMajorAxis = almanac.semiMajorAxis;
    record.eccentricity = almanac.eccentricity;
    record.inclination = almanac.inclination;
    record.rightAscension = almanac.rightAscension;
    record.rightAscensionRate = almanac.rateRightAscension;
    record.argPerigee = almanac.argPerigee;
    record.meanAnomaly = almanac.meanAnomaly;
    KeplerTerms k = MakeKeplerTerms(record);
    k.newtonSteps = 0; // the almanac model is the closed series alone
    k.branches = KeplerBranches(k);
    return k;
}

SatelliteState KeplerPosition(const KeplerTerms& terms, GpsTime t)
{
    const ScalarOps ops;
    const auto s = zelt::plain::KeplerStateAt(ops, zelt::plain::OneRecord<ScalarOps>(ops, terms), t);
    return {s.x, s.y, s.z, s.vx, s.vy, s.vz};
}

void ObserveKeplerBlock(const KeplerTerms& terms, const PredictionSite& site, const GpsTime* times, int count,
                        ObservationBlock& out)
{
    count = std::clamp(count, 0, kObservationBlockSize);
#if defined(ZELT_HAVE_HWY)
    zelt::ObserveKeplerSimdTable[SimdTableIndex()](terms, site, times, count, out);
#else
    zelt::plain::ObserveInstants(ScalarOps(), terms, site, times, count, out);
#endif
}

bool ObserveKeplerBlock(const KeplerTerms* records, const int* recordOf, const PredictionSite& site,
                        const GpsTime* times, int count, ObservationBlock& out)
{
    count = std::clamp(count, 0, kObservationBlockSize);
#if defined(ZELT_HAVE_HWY)
    return zelt::ObserveOwnRecordsSimdTable[SimdTableIndex()](records, recordOf, site, times, count, out);
#else
    return zelt::plain::ObserveInstantsOwnRecords(ScalarOps(), records, recordOf, site, times, count, out);
#endif
}

void ObserveGlonassNodeBlock(GlonassNodeRows& nodes, const PredictionSite& site, const GpsTime* times,
                             int count, ObservationBlock& out)
{
    count = std::clamp(count, 0, kObservationBlockSize);
#if defined(ZELT_HAVE_HWY)
    zelt::ObserveNodesSimdTable[SimdTableIndex()](nodes, site, times, count, out);
#else
    zelt::plain::ObserveNodes(ScalarOps(), nodes, site, times, count, out);
#endif
}

#endif
