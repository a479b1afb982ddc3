#include "engine/SatelliteOrbit.h"

#include "engine/GlonassAlmanacOrbit.h"
#include "engine/GlonassConstants.h"
#include "engine/GlonassMeanElements.h"
#include "engine/GlonassOrbit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

// A GLONASS record is broadcast every 30 minutes for the quarter hour either side of tb; a missing
// record is bridged by its neighbours' integration, which stays within metres for half an hour.
constexpr double kGlonassEphemerisValidity = 1800;
constexpr double kGlonassAlmanacPeriod = 43200; // s, the nominal draconic period

template <class Record, class Time> void SortBy(std::vector<Record>& records, Time time)
{
    std::stable_sort(records.begin(), records.end(),
                     [&](const Record& a, const Record& b) { return time(a) < time(b); });
}

// The record nearest `t` among those `accept` takes, in records sorted by `time`; -1 when none.
template <class Record, class Time, class Accept>
int Nearest(const std::vector<Record>& records, GpsTime t, Time time, Accept accept)
{
    const auto above = std::lower_bound(records.begin(), records.end(), t,
                                        [&](const Record& r, GpsTime v) { return time(r) < v; });
    auto right = above - records.begin();
    auto left = right - 1;
    const auto size = static_cast<std::ptrdiff_t>(records.size());
    while (right < size && !accept(records[right]))
        ++right;
    while (left >= 0 && !accept(records[left]))
        --left;
    if (left < 0)
        return right < size ? static_cast<int>(right) : -1;
    if (right >= size)
        return static_cast<int>(left);
    return static_cast<int>(t - time(records[left]) <= time(records[right]) - t ? left : right);
}

// Rows [first, first + count) of `out` from the states of those instants.
void StoreStates(const PredictionSite& site, const std::optional<SatelliteState>* states, int first,
                 int count, ObservationBlock& out)
{
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        const SatelliteState s = states[i].value_or(SatelliteState{kNoValue, kNoValue, kNoValue, 0, 0, 0});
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
}

void CopyRows(const ObservationBlock& from, int count, int first, ObservationBlock& to)
{
    const auto copy = [&](const ObservationBlock::Column& a, ObservationBlock::Column& b) {
        std::copy_n(a.begin(), count, b.begin() + first);
    };
    copy(from.satX, to.satX);
    copy(from.satY, to.satY);
    copy(from.satZ, to.satZ);
    copy(from.range, to.range);
    copy(from.rangeRate, to.rangeRate);
    copy(from.elevation, to.elevation);
    copy(from.azimuth, to.azimuth);
    copy(from.north, to.north);
    copy(from.east, to.east);
    copy(from.up, to.up);
}

} // namespace

void SatelliteOrbit::Clear()
{
    ephemerides_.clear();
    almanacs_.clear();
    glonass_.clear();
    glonassAlmanacs_.clear();
}

void SatelliteOrbit::Assign(const std::vector<KeplerRecord>& kepler,
                            const std::vector<GlonassEphemeris>& glonass,
                            const std::vector<GlonassAlmanac>& glonassAlmanacs)
{
    Clear();
    for (const KeplerRecord& r : kepler) {
        const bool almanac = r.message == NavMessage::Almanac;
        KeplerSource source{r.reference,
                            almanac ? std::numeric_limits<double>::infinity() : r.validity,
                            r.healthy,
                            r.health,
                            MakeKeplerTerms(r, KeplerCorrections::All),
                            MakeKeplerTerms(r, KeplerCorrections::SecularOnly)};
        (almanac ? almanacs_ : ephemerides_).push_back(source);
    }
    for (const GlonassEphemeris& e : glonass)
        glonass_.push_back({e, GlonassEphemerisAlmanac(e)});
    glonassAlmanacs_ = glonassAlmanacs;
    const auto reference = [](const KeplerSource& s) { return s.reference; };
    SortBy(ephemerides_, reference);
    SortBy(almanacs_, reference);
    SortBy(glonass_, [](const GlonassSource& s) { return s.ephemeris.reference; });
    SortBy(glonassAlmanacs_, [](const GlonassAlmanac& a) { return a.ascendingNodeTime; });
}

void SatelliteOrbit::AssignGpsAlmanac(const GpsAlmanac& almanac)
{
    Clear();
    const KeplerTerms terms = MakeKeplerTerms(almanac);
    almanacs_.push_back({terms.reference, std::numeric_limits<double>::infinity(), almanac.health == 0,
                         almanac.health, terms, terms});
}

SatelliteOrbit::Choice SatelliteOrbit::Choose(GpsTime t) const
{
    const auto reference = [](const KeplerSource& s) { return s.reference; };
    const auto within = [t](const KeplerSource& s) { return std::fabs(t - s.reference) <= s.validity; };
    const auto any = [](const auto&) { return true; };
    if (!ephemerides_.empty()) {
        const int healthy =
            Nearest(ephemerides_, t, reference, [](const KeplerSource& s) { return s.healthy; });
        if (healthy >= 0 && within(ephemerides_[healthy]))
            return {Model::Ephemeris, healthy};
        const int nearest = Nearest(ephemerides_, t, reference, any);
        if (within(ephemerides_[nearest]))
            return {Model::Ephemeris, nearest};
    }
    if (!glonass_.empty()) {
        const auto tb = [](const GlonassSource& s) { return s.ephemeris.reference; };
        const int healthy =
            Nearest(glonass_, t, tb, [](const GlonassSource& s) { return s.ephemeris.healthy; });
        const int nearest = healthy >= 0 ? healthy : Nearest(glonass_, t, tb, any);
        if (std::fabs(t - tb(glonass_[nearest])) <= kGlonassEphemerisValidity)
            return {Model::Glonass, nearest};
    }
    if (!almanacs_.empty())
        return {Model::Almanac, Nearest(almanacs_, t, reference, any)};
    if (!glonassAlmanacs_.empty())
        return {Model::GlonassAlmanac,
                Nearest(
                    glonassAlmanacs_, t, [](const GlonassAlmanac& a) { return a.ascendingNodeTime; }, any)};
    if (!ephemerides_.empty()) {
        const int healthy =
            Nearest(ephemerides_, t, reference, [](const KeplerSource& s) { return s.healthy; });
        return {Model::EphemerisExtended, healthy >= 0 ? healthy : Nearest(ephemerides_, t, reference, any)};
    }
    if (!glonass_.empty()) {
        const auto tb = [](const GlonassSource& s) { return s.ephemeris.reference; };
        const int healthy =
            Nearest(glonass_, t, tb, [](const GlonassSource& s) { return s.ephemeris.healthy; });
        return {Model::GlonassExtended, healthy >= 0 ? healthy : Nearest(glonass_, t, tb, any)};
    }
    return {};
}

double SatelliteOrbit::Stretch(Choice choice, GpsTime t) const
{
    switch (choice.model) {
    case Model::EphemerisExtended: {
        const KeplerSource& s = ephemerides_[choice.index];
        return std::fabs(t - s.reference) - s.validity;
    }
    case Model::GlonassExtended:
        return std::fabs(t - glonass_[choice.index].ephemeris.reference) - kGlonassEphemerisValidity;
    default:
        return 0;
    }
}

double SatelliteOrbit::Extension(GpsTime t) const
{
    return std::max(0.0, Stretch(Choose(t), t));
}

std::uint32_t SatelliteOrbit::Health(GpsTime t) const
{
    const Choice c = Choose(t);
    switch (c.model) {
    case Model::Ephemeris:
    case Model::EphemerisExtended:
        return ephemerides_[c.index].health;
    case Model::Almanac:
        return almanacs_[c.index].health;
    case Model::Glonass:
    case Model::GlonassExtended:
        return glonass_[c.index].ephemeris.health;
    case Model::GlonassAlmanac:
        return glonassAlmanacs_[c.index].health;
    case Model::None:
        break;
    }
    return 0;
}

std::optional<SatelliteOrbit::Shape> SatelliteOrbit::LargestOrbit() const
{
    std::optional<Shape> largest;
    const auto take = [&](double a, double e) {
        if (!std::isfinite(a) || !std::isfinite(e))
            return;
        if (!largest)
            largest = Shape{};
        largest->semiMajorAxis = std::max(largest->semiMajorAxis, a);
        largest->eccentricity = std::max(largest->eccentricity, e);
    };
    for (const auto* sources : {&ephemerides_, &almanacs_}) {
        for (const KeplerSource& s : *sources)
            take(s.terms.semiMajorAxis, s.terms.eccentricity);
    }
    // GLONASS orbits are near circular at the nominal period's radius.
    constexpr double kGlonassEccentricityBound = 0.01;
    for (const GlonassSource& s : glonass_) {
        const GlonassEphemeris& e = s.ephemeris;
        take(std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z), kGlonassEccentricityBound);
    }
    for (const GlonassAlmanac& a : glonassAlmanacs_) {
        const double period = kGlonassAlmanacPeriod + a.draconicPeriodDelta;
        take(std::cbrt(kGlonassGm * period * period / (4 * std::numbers::pi * std::numbers::pi)),
             a.eccentricity);
    }
    return largest;
}

void SatelliteOrbit::Observe(const PredictionSite& site, const GpsTime* times, int count,
                             ObservationBlock& out) const
{
    count = std::clamp(count, 0, kObservationBlockSize);
    std::array<Choice, kObservationBlockSize> choices;
    for (int i = 0; i < count; ++i)
        choices[i] = Choose(times[i]);
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && choices[end] == choices[first])
            ++end;
        ObserveRun(choices[first], site, times, first, end - first, out);
        first = end;
    }
}

void SatelliteOrbit::ObserveRun(Choice choice, const PredictionSite& site, const GpsTime* times, int first,
                                int count, ObservationBlock& out) const
{
    std::array<std::optional<SatelliteState>, kObservationBlockSize> states;
    const GpsTime* runTimes = times + first;
    const auto observeKepler = [&](const KeplerTerms& terms) {
        if (first == 0) {
            ObserveKeplerBlock(terms, site, runTimes, count, out);
            return;
        }
        ObservationBlock run;
        ObserveKeplerBlock(terms, site, runTimes, count, run);
        CopyRows(run, count, first, out);
    };
    switch (choice.model) {
    case Model::Ephemeris:
        observeKepler(ephemerides_[choice.index].terms);
        return;
    case Model::EphemerisExtended:
        observeKepler(ephemerides_[choice.index].extended);
        return;
    case Model::Almanac:
        observeKepler(almanacs_[choice.index].terms);
        return;
    case Model::Glonass:
        GlonassEphemerisSeries(glonass_[choice.index].ephemeris, runTimes, count, states.data());
        break;
    case Model::GlonassExtended:
        for (int i = 0; i < count; ++i) {
            const auto& elements = glonass_[choice.index].extended;
            states[i] = elements ? GlonassAlmanacState(*elements, runTimes[i]) : std::nullopt;
        }
        break;
    case Model::GlonassAlmanac:
        for (int i = 0; i < count; ++i)
            states[i] = GlonassAlmanacState(glonassAlmanacs_[choice.index], runTimes[i]);
        break;
    case Model::None:
        break;
    }
    StoreStates(site, states.data(), first, count, out);
}
