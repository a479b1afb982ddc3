#include "engine/SatelliteOrbit.h"

#include "engine/GlonassAlmanacOrbit.h"
#include "engine/GlonassConstants.h"
#include "engine/GlonassMeanElements.h"
#include "engine/GlonassNodeRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

template <class Record, class Time> void SortBy(std::vector<Record>& records, Time time)
{
    std::stable_sort(records.begin(), records.end(),
                     [&](const Record& a, const Record& b) { return time(a) < time(b); });
}

// The first of the records sorted by `time` that is not before `t`, as std::lower_bound finds it,
// searched from `from`, the answer for an earlier instant: forward a record at a time, then in
// growing strides, so that an instant a record or two on costs a comparison or two.
template <class Record, class Time>
std::size_t LowerBound(const std::vector<Record>& records, GpsTime t, Time time, std::size_t from)
{
    const auto before = [&](const Record& r, GpsTime v) { return time(r) < v; };
    const std::size_t size = records.size();
    from = std::min(from, size);
    if (from > 0 && !before(records[from - 1], t))
        return static_cast<std::size_t>(std::lower_bound(records.begin(), records.begin() + from, t, before) -
                                        records.begin());
    constexpr std::size_t kSteps = 4;
    for (const std::size_t last = std::min(size, from + kSteps); from < last; ++from) {
        if (!before(records[from], t))
            return from;
    }
    // Every record before `low` is before t; the answer lies in [low, high].
    std::size_t low = from;
    std::size_t high = from;
    std::size_t stride = 1;
    while (high < size && before(records[high], t)) {
        low = high + 1;
        high = std::min(size, low + stride);
        stride *= 2;
    }
    return static_cast<std::size_t>(
        std::lower_bound(records.begin() + low, records.begin() + high, t, before) - records.begin());
}

// The record nearest `t` among those `accept` takes, in records sorted by `time` of which `above` is
// the first not before t; -1 when none.
template <class Record, class Time, class Accept>
int Nearest(const std::vector<Record>& records, std::size_t above, GpsTime t, Time time, Accept accept)
{
    auto right = static_cast<std::ptrdiff_t>(above);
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

// Rows [0, count) of `from` into rows [first, first + count) of `to`.
void CopyRows(const ObservationBlock& from, int count, int first, ObservationBlock& to)
{
    for (const auto column : kObservationColumns)
        std::copy_n((from.*column).begin(), count, (to.*column).begin() + first);
}

// Rows [first, first + count) of `out` from `evaluate`, which fills the rows of a block from 0.
template <class Evaluate>
void EvaluateIntoRows(int first, int count, ObservationBlock& out, Evaluate evaluate)
{
    if (first == 0) {
        evaluate(out);
        return;
    }
    ObservationBlock run;
    evaluate(run);
    CopyRows(run, count, first, out);
}

} // namespace

void SatelliteOrbit::Clear()
{
    ephemerides_.clear();
    terms_.clear();
    almanacs_.clear();
    glonass_.clear();
    glonassAlmanacs_.clear();
    changes_.clear();
    beforeChanges_ = {};
}

void SatelliteOrbit::Assign(const std::vector<KeplerRecord>& kepler,
                            const std::vector<GlonassEphemeris>& glonass,
                            const std::vector<GlonassAlmanac>& glonassAlmanacs)
{
    Clear();
    std::vector<const KeplerRecord*> broadcast;
    std::vector<const KeplerRecord*> almanacs;
    for (const KeplerRecord& r : kepler)
        (r.message == NavMessage::Almanac ? almanacs : broadcast).push_back(&r);
    const auto reference = [](const KeplerRecord* r) { return r->reference; };
    SortBy(broadcast, reference);
    SortBy(almanacs, reference);
    terms_.reserve(broadcast.size() + almanacs.size());
    for (const KeplerRecord* r : broadcast) {
        ephemerides_.push_back({r->reference, r->validity, r->healthy, r->health});
        terms_.push_back(MakeKeplerTerms(*r));
    }
    for (const KeplerRecord* r : almanacs) {
        almanacs_.push_back({r->reference, std::numeric_limits<double>::infinity(), r->healthy, r->health});
        terms_.push_back(MakeKeplerTerms(*r));
    }
    for (const GlonassEphemeris& e : glonass)
        glonass_.emplace_back(e);
    glonassAlmanacs_ = glonassAlmanacs;
    SortBy(glonass_, [](const GlonassSource& s) { return s.ephemeris.reference; });
    SortBy(glonassAlmanacs_, [](const GlonassAlmanac& a) { return a.ascendingNodeTime; });
    MapChoices();
}

void SatelliteOrbit::AssignGpsAlmanac(const GpsAlmanac& almanac)
{
    Clear();
    terms_.push_back(MakeKeplerTerms(almanac));
    almanacs_.push_back({terms_.back().reference, std::numeric_limits<double>::infinity(),
                         almanac.health == 0, almanac.health});
    MapChoices();
}

std::vector<GpsTime> SatelliteOrbit::ChoiceBoundaries() const
{
    std::vector<GpsTime> boundaries;
    const auto add = [&](double t) {
        if (std::isfinite(t))
            boundaries.push_back(t);
    };
    // Each record's time, and the midpoint to its predecessor among those `accept` takes.
    const auto addNeighbours = [&](const auto& records, auto time, auto accept) {
        std::optional<double> previous;
        for (const auto& r : records) {
            if (!accept(r))
                continue;
            const double t = time(r);
            add(t);
            if (previous)
                add(*previous + (t - *previous) / 2);
            previous = t;
        }
    };
    const auto any = [](const auto&) { return true; };
    const auto reference = [](const KeplerSource& s) { return s.reference; };
    const auto tb = [](const GlonassSource& s) { return s.ephemeris.reference; };
    addNeighbours(ephemerides_, reference, any);
    addNeighbours(ephemerides_, reference, [](const KeplerSource& s) { return s.healthy; });
    for (const KeplerSource& s : ephemerides_) {
        add(s.reference - s.validity);
        add(s.reference + s.validity);
    }
    addNeighbours(glonass_, tb, any);
    addNeighbours(glonass_, tb, [](const GlonassSource& s) { return s.ephemeris.healthy; });
    for (const GlonassSource& s : glonass_) {
        add(tb(s) - kGlonassArcReach);
        add(tb(s) + kGlonassArcReach);
    }
    addNeighbours(almanacs_, reference, any);
    addNeighbours(
        glonassAlmanacs_, [](const GlonassAlmanac& a) { return a.ascendingNodeTime; }, any);
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    return boundaries;
}

void SatelliteOrbit::MapChoices()
{
    changes_.clear();
    RecordCursor cursor;
    const std::vector<GpsTime> boundaries = ChoiceBoundaries();
    // An instant far enough from a boundary that rounding near it does not matter.
    const auto beyond = [](GpsTime t, double direction) { return t + direction * (1 + std::fabs(t)); };
    if (boundaries.empty()) {
        beforeChanges_ = WithFamily(ChooseByRule(0, cursor));
        return;
    }
    beforeChanges_ = WithFamily(ChooseByRule(beyond(boundaries.front(), -1), cursor));
    changes_.reserve(boundaries.size());
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        const GpsTime at = boundaries[i];
        const GpsTime between = i + 1 < boundaries.size() ? at + (boundaries[i + 1] - at) / 2 : beyond(at, 1);
        const ChoiceChange change{at, WithFamily(ChooseByRule(at, cursor)),
                                  WithFamily(ChooseByRule(between, cursor))};
        // Most boundaries change nothing, and the fewer changes the lookup passes, the faster it is.
        const Choice previous = changes_.empty() ? beforeChanges_ : changes_.back().after;
        if (change.atChange != previous || change.after != previous)
            changes_.push_back(change);
    }
}

SatelliteOrbit::Choice SatelliteOrbit::Choose(GpsTime t, ChoiceWalk& walk) const
{
    // Neighbouring instants mostly fall between the same two changes.
    if (t > walk.heldAfter && t < walk.heldBefore)
        return walk.held;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto hold = [&walk](Choice choice, GpsTime after, GpsTime before) {
        walk.held = choice;
        walk.heldAfter = after;
        walk.heldBefore = before;
        return choice;
    };
    // Beyond either end of the data, where long predictions spend most of their instants, one choice
    // serves.
    if (changes_.empty())
        return hold(beforeChanges_, -kInfinity, kInfinity);
    if (t < changes_.front().at)
        return hold(beforeChanges_, -kInfinity, changes_.front().at);
    if (t > changes_.back().at)
        return hold(changes_.back().after, changes_.back().at, kInfinity);
    const std::size_t above = LowerBound(
        changes_, t, [](const ChoiceChange& c) { return c.at; }, walk.cursor);
    walk.cursor = above;
    // An instant on a change, or not a number, holds for itself alone.
    if (above == 0 || above >= changes_.size() || changes_[above].at == t) {
        walk.heldAfter = walk.heldBefore = t;
        if (above < changes_.size() && changes_[above].at == t)
            return changes_[above].atChange;
        return above == 0 ? beforeChanges_ : changes_[above - 1].after;
    }
    return hold(changes_[above - 1].after, changes_[above - 1].at, changes_[above].at);
}

SatelliteOrbit::Choice SatelliteOrbit::ChooseByRule(GpsTime t, RecordCursor& cursor) const
{
    const auto reference = [](const KeplerSource& s) { return s.reference; };
    const auto tb = [](const GlonassSource& s) { return s.ephemeris.reference; };
    const auto any = [](const auto&) { return true; };
    // The nearest healthy record, else the nearest of any health: -1 without records.
    int ephemeris = -1;
    if (!ephemerides_.empty()) {
        cursor.ephemeris = LowerBound(ephemerides_, t, reference, cursor.ephemeris);
        ephemeris = Nearest(ephemerides_, cursor.ephemeris, t, reference,
                            [](const KeplerSource& s) { return s.healthy; });
        const auto within = [&](int i) {
            return std::fabs(t - ephemerides_[i].reference) <= ephemerides_[i].validity;
        };
        if (ephemeris >= 0 && within(ephemeris))
            return {.model = Model::Ephemeris, .index = ephemeris};
        const int nearest = Nearest(ephemerides_, cursor.ephemeris, t, reference, any);
        if (within(nearest))
            return {.model = Model::Ephemeris, .index = nearest};
        if (ephemeris < 0)
            ephemeris = nearest;
    }
    int glonass = -1;
    if (!glonass_.empty()) {
        cursor.glonass = LowerBound(glonass_, t, tb, cursor.glonass);
        glonass = Nearest(glonass_, cursor.glonass, t, tb,
                          [](const GlonassSource& s) { return s.ephemeris.healthy; });
        if (glonass < 0)
            glonass = Nearest(glonass_, cursor.glonass, t, tb, any);
        if (std::fabs(t - tb(glonass_[glonass])) <= kGlonassArcReach)
            return {.model = Model::Glonass, .index = glonass};
    }
    if (!almanacs_.empty()) {
        cursor.almanac = LowerBound(almanacs_, t, reference, cursor.almanac);
        return {.model = Model::Almanac, .index = Nearest(almanacs_, cursor.almanac, t, reference, any)};
    }
    if (!glonassAlmanacs_.empty()) {
        const auto node = [](const GlonassAlmanac& a) { return a.ascendingNodeTime; };
        cursor.glonassAlmanac = LowerBound(glonassAlmanacs_, t, node, cursor.glonassAlmanac);
        return {.model = Model::GlonassAlmanac,
                .index = Nearest(glonassAlmanacs_, cursor.glonassAlmanac, t, node, any)};
    }
    if (ephemeris >= 0)
        return {.model = Model::EphemerisExtended, .index = ephemeris};
    if (glonass >= 0)
        return {.model = Model::GlonassExtended, .index = glonass};
    return {};
}

const std::optional<GlonassAlmanac>& SatelliteOrbit::MeanElements(const GlonassSource& source)
{
    if (!source.extensionFitted) {
        source.extended = GlonassEphemerisAlmanac(source.ephemeris);
        source.extensionFitted = true;
    }
    return source.extended;
}

double SatelliteOrbit::Stretch(Choice choice, GpsTime t) const
{
    switch (choice.model) {
    case Model::EphemerisExtended: {
        const KeplerSource& s = ephemerides_[choice.index];
        return std::fabs(t - s.reference) - s.validity;
    }
    case Model::GlonassExtended:
        return std::fabs(t - glonass_[choice.index].ephemeris.reference) - kGlonassArcReach;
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
    // Each system words its health its own way (a GLONASS almanac says 1 for usable): the record's
    // own verdict decides, and an unhealthy record with a zero word still reads as unhealthy.
    const auto word = [](bool healthy, std::uint32_t health) { return healthy ? 0 : std::max(health, 1u); };
    const Choice c = Choose(t);
    switch (c.model) {
    case Model::Ephemeris:
    case Model::EphemerisExtended:
        return word(ephemerides_[c.index].healthy, ephemerides_[c.index].health);
    case Model::Almanac:
        return word(almanacs_[c.index].healthy, almanacs_[c.index].health);
    case Model::Glonass:
    case Model::GlonassExtended:
        return word(glonass_[c.index].ephemeris.healthy, glonass_[c.index].ephemeris.health);
    case Model::GlonassAlmanac:
        return word(glonassAlmanacs_[c.index].healthy, glonassAlmanacs_[c.index].health);
    case Model::None:
        break;
    }
    return 0;
}

std::optional<GpsTime> SatelliteOrbit::NewestReference() const
{
    // Every list is sorted by its time, so each one's newest is its last.
    std::optional<GpsTime> newest;
    const auto consider = [&newest](GpsTime t) { newest = newest ? std::max(*newest, t) : t; };
    if (!ephemerides_.empty())
        consider(ephemerides_.back().reference);
    if (!almanacs_.empty())
        consider(almanacs_.back().reference);
    if (!glonass_.empty())
        consider(glonass_.back().ephemeris.reference);
    if (!glonassAlmanacs_.empty())
        consider(glonassAlmanacs_.back().ascendingNodeTime);
    return newest;
}

std::optional<GpsTime> SatelliteOrbit::DataEnd() const
{
    if (!almanacs_.empty() || !glonassAlmanacs_.empty())
        return std::numeric_limits<double>::infinity();
    std::optional<GpsTime> end;
    const auto consider = [&end](GpsTime t) { end = end ? std::max(*end, t) : t; };
    for (const KeplerSource& s : ephemerides_)
        consider(s.reference + s.validity);
    if (!glonass_.empty())
        consider(glonass_.back().ephemeris.reference + kGlonassArcReach);
    return end;
}

std::optional<SatelliteOrbit::Shape> SatelliteOrbit::LargestOrbit() const
{
    std::optional<Shape> largest;
    const auto take = [&](double a, double e, double cosInclination) {
        if (!std::isfinite(a) || !std::isfinite(e))
            return;
        // Not a number gives no bound.
        const double cosBound = cosInclination >= -1 ? std::min(cosInclination, 1.0) : -1;
        if (!largest)
            largest = Shape{a, e, a, cosBound};
        largest->semiMajorAxis = std::max(largest->semiMajorAxis, a);
        largest->eccentricity = std::max(largest->eccentricity, e);
        largest->smallestSemiMajorAxis = std::min(largest->smallestSemiMajorAxis, a);
        largest->smallestCosInclination = std::min(largest->smallestCosInclination, cosBound);
    };
    // The elements of BeiDou's geostationary orbits hold in a tilted frame: their inclination is not
    // the plane's. The terms without corrections have the orbit of those with them.
    for (const KeplerTerms& k : terms_)
        take(k.semiMajorAxis, k.eccentricity, k.inclinedFrame ? -1 : k.cosInclination);
    // GLONASS orbits are near circular at the nominal period's radius; the plane is the one of the
    // position and the inertial velocity.
    constexpr double kGlonassEccentricityBound = 0.01;
    for (const GlonassSource& s : glonass_) {
        const GlonassEphemeris& e = s.ephemeris;
        const double vx = e.vx - kGlonassEarthRate * e.y;
        const double vy = e.vy + kGlonassEarthRate * e.x;
        const double hx = e.y * e.vz - e.z * vy;
        const double hy = e.z * vx - e.x * e.vz;
        const double hz = e.x * vy - e.y * vx;
        take(std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z), kGlonassEccentricityBound,
             hz / std::sqrt(hx * hx + hy * hy + hz * hz));
    }
    for (const GlonassAlmanac& a : glonassAlmanacs_) {
        const double period = kGlonassNominalDraconicPeriod + a.draconicPeriodDelta;
        take(std::cbrt(kGlonassGm * period * period / (4 * std::numbers::pi * std::numbers::pi)),
             a.eccentricity, std::cos(kGlonassNominalInclination + a.inclinationDelta));
    }
    return largest;
}

void SatelliteOrbit::Observe(const PredictionSite& site, const GpsTime* times, int count,
                             ObservationBlock& out) const
{
    count = std::clamp(count, 0, kObservationBlockSize);
    // One Keplerian record for every instant, as a lone almanac gives: no choice to make.
    if (changes_.empty() && beforeChanges_.family != 0) {
        ObserveRun(*KeplerTermsOf(beforeChanges_), site, times, 0, count, out);
        return;
    }
    // Runs of instants of one family go through one evaluation.
    std::array<Choice, kObservationBlockSize> choices;
    ChoiceWalk walk;
    for (int i = 0; i < count; ++i)
        choices[i] = Choose(times[i], walk);
    int first = 0;
    bool mixed = false; // the run holds more than one choice
    for (int i = 1; i <= count; ++i) {
        if (i < count && choices[i].family == choices[first].family) {
            mixed = mixed || !(choices[i] == choices[i - 1]);
            continue;
        }
        if (choices[first].family == 0)
            ObserveNodeRun(&choices[first], site, times, first, i - first, out);
        else if (mixed)
            ObserveKeplerRun(&choices[first], site, times, first, i - first, out);
        else
            ObserveRun(*KeplerTermsOf(choices[first]), site, times, first, i - first, out);
        first = i;
        mixed = false;
    }
}

int SatelliteOrbit::TermIndex(Choice choice) const
{
    const int broadcast = static_cast<int>(ephemerides_.size());
    switch (choice.model) {
    case Model::Ephemeris:
    case Model::EphemerisExtended:
        return choice.index;
    case Model::Almanac:
        return broadcast + choice.index;
    default:
        return -1;
    }
}

const KeplerTerms* SatelliteOrbit::KeplerTermsOf(Choice choice) const
{
    const int index = TermIndex(choice);
    return index < 0 ? nullptr : &terms_[index];
}

SatelliteOrbit::Choice SatelliteOrbit::WithFamily(Choice choice) const
{
    const KeplerTerms* terms = KeplerTermsOf(choice);
    choice.family = terms == nullptr ? 0 : static_cast<std::uint16_t>(1 + KeplerBranches(*terms));
    return choice;
}

void SatelliteOrbit::ObserveKeplerRun(const Choice* choices, const PredictionSite& site, const GpsTime* times,
                                      int first, int count, ObservationBlock& out) const
{
    std::array<int, kObservationBlockSize> recordOf{};
    for (int i = 0; i < count; ++i)
        recordOf[i] = TermIndex(choices[i]);
    EvaluateIntoRows(first, count, out, [&](ObservationBlock& rows) {
        ObserveKeplerBlock(terms_.data(), recordOf.data(), site, times + first, count, rows);
    });
}

void SatelliteOrbit::ObserveRun(const KeplerTerms& terms, const PredictionSite& site, const GpsTime* times,
                                int first, int count, ObservationBlock& out) const
{
    EvaluateIntoRows(first, count, out, [&](ObservationBlock& rows) {
        ObserveKeplerBlock(terms, site, times + first, count, rows);
    });
}

GlonassNodePair SatelliteOrbit::NodesOf(Choice choice, GpsTime t) const
{
    switch (choice.model) {
    case Model::Glonass:
        return glonass_[choice.index].arc.NodesAt(t);
    case Model::GlonassExtended: {
        const std::optional<GlonassAlmanac>& elements = MeanElements(glonass_[choice.index]);
        return elements ? glonassNodes_.NodesAt(*elements, t) : GlonassNodePair();
    }
    case Model::GlonassAlmanac:
        return glonassNodes_.NodesAt(glonassAlmanacs_[choice.index], t);
    default:
        return {};
    }
}

void SatelliteOrbit::ObserveNodeRun(const Choice* choices, const PredictionSite& site, const GpsTime* times,
                                    int first, int count, ObservationBlock& out) const
{
    GlonassNodeRows nodes;
    for (int i = 0; i < count; ++i) {
        // An almanac's nodes hold until the next instant's: they are copied at once.
        const GlonassNodePair pair = NodesOf(choices[i], times[first + i]);
        if (pair.from != nullptr)
            nodes.Set(i, *pair.from, *pair.to);
        else
            nodes.SetNone(i);
    }
    EvaluateIntoRows(first, count, out, [&](ObservationBlock& rows) {
        ObserveGlonassNodeBlock(nodes, site, times + first, count, rows);
    });
}
