#pragma once

#include "almanac/GpsAlmanac.h"
#include "almanac/OrbitRecords.h"
#include "engine/GlonassAlmanacOrbit.h"
#include "engine/GlonassEphemerisArc.h"
#include "engine/GpsTime.h"
#include "engine/KeplerOrbit.h"
#include "engine/ObservationBlock.h"
#include "engine/PredictionSite.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// The orbit data of one satellite and the choice, at each instant, of the record that serves it: the
// healthy broadcast record nearest in time within its validity, else any broadcast record within its
// validity; then the nearest almanac; beyond all of them, the nearest broadcast record carried on by
// a model that holds far from its reference (a Keplerian record with every correction, which beats
// its secular terms alone for hours; a GLONASS state vector as mean elements). An almanac serves every
// instant: its age is the almanac's warning, not an extension. The choice is worked out once, where it
// changes, so that an instant's choice is a lookup. Evaluating keeps memos (mean elements fitted on first
// use, the latest GLONASS interpolation nodes) that change no result: one orbit is not for concurrent use.
class SatelliteOrbit
{
  public:
    // The satellite's Keplerian records (ephemerides or almanacs), GLONASS ephemerides and GLONASS
    // almanacs, each in any order.
    void Assign(const std::vector<KeplerRecord>& kepler, const std::vector<GlonassEphemeris>& glonass,
                const std::vector<GlonassAlmanac>& glonassAlmanacs);
    // A GPS almanac of the 32-record set, which serves every instant.
    void AssignGpsAlmanac(const GpsAlmanac& almanac);
    void Clear();
    bool Empty() const
    {
        return ephemerides_.empty() && almanacs_.empty() && glonass_.empty() && glonassAlmanacs_.empty();
    }

    // Evaluates the orbit and the line of sight at times[0..count-1] (GPS scale, at most
    // kObservationBlockSize) into the first `count` rows of `out`.
    void Observe(const PredictionSite& site, const GpsTime* times, int count, ObservationBlock& out) const;

    // How far `t` lies beyond the validity of every record, in seconds; 0 within the data's span.
    double Extension(GpsTime t) const;
    // The health of the record that serves `t`: 0 when it is healthy by its system's rule, else its
    // health word (1 when that word is 0).
    std::uint32_t Health(GpsTime t) const;
    // The extremes of the records' orbits, for bounds on the motion; none without a Keplerian or
    // GLONASS record.
    struct Shape {
        double semiMajorAxis = 0; // the largest, m
        double eccentricity = 0;  // the largest
        double smallestSemiMajorAxis = 0;
        // Of the orbit planes' inclinations to the equator; -1 where one is not known.
        double smallestCosInclination = -1;
    };
    std::optional<Shape> LargestOrbit() const;
    // The last instant (GPS scale) the records serve without carrying one past its validity: the end
    // of the latest broadcast record's validity; infinity when an almanac serves every instant;
    // none without data.
    std::optional<GpsTime> DataEnd() const;
    // The newest reference time among the records (GPS scale); none without data.
    std::optional<GpsTime> NewestReference() const;

  private:
    struct KeplerSource {
        double reference = 0;
        double validity = 0;
        bool healthy = true;
        std::uint32_t health = 0;
    };
    struct GlonassSource {
        explicit GlonassSource(const GlonassEphemeris& e) : ephemeris(e), arc(e) {}
        GlonassEphemeris ephemeris;
        GlonassEphemerisArc arc;
        // The mean elements that carry it beyond its span, fitted when first needed: most records
        // never are.
        mutable bool extensionFitted = false;
        mutable std::optional<GlonassAlmanac> extended;
    };
    enum class Model : std::uint8_t {
        None,
        Ephemeris,
        EphemerisExtended,
        Almanac,
        Glonass,
        GlonassExtended,
        GlonassAlmanac,
    };
    struct Choice {
        Model model = Model::None;
        // Choices of one family go through one evaluation: 0 for the models that give states (and
        // none), else one more than the record's KeplerBranches.
        std::uint16_t family = 0;
        int index = 0;
        bool operator==(const Choice&) const = default;
    };

    // Where the latest instant fell in each list of records: instants in ascending order find
    // theirs a step or two on.
    struct RecordCursor {
        std::size_t ephemeris = 0;
        std::size_t almanac = 0;
        std::size_t glonass = 0;
        std::size_t glonassAlmanac = 0;
    };
    // An instant where the choice may change, with the choice there and up to the next such instant.
    struct ChoiceChange {
        GpsTime at = 0;
        Choice atChange;
        Choice after;
    };

    // Where the latest instant fell in the map of changes, and the choice that serves every instant
    // strictly between the changes around it (none where it fell on a change).
    struct ChoiceWalk {
        std::size_t cursor = 0;
        GpsTime heldAfter = 0;
        GpsTime heldBefore = 0;
        Choice held;
    };

    // The choice at `t` from the map of changes.
    Choice Choose(GpsTime t, ChoiceWalk& walk) const;
    Choice Choose(GpsTime t) const
    {
        ChoiceWalk fresh;
        return Choose(t, fresh);
    }
    // The choice at `t` by the rule the class describes, from the records themselves.
    Choice ChooseByRule(GpsTime t, RecordCursor& cursor) const;
    // The instants where a rule's answer may change: every record's time, the midpoints between
    // neighbouring records and between neighbouring healthy ones, and the ends of each validity.
    std::vector<GpsTime> ChoiceBoundaries() const;
    // Maps the choice between and at those instants, so that an instant's choice is a lookup.
    void MapChoices();
    static const std::optional<GlonassAlmanac>& MeanElements(const GlonassSource& source);
    // Seconds by which the choice's record is stretched past its validity at `t`.
    double Stretch(Choice choice, GpsTime t) const;
    // Where in terms_ the Keplerian terms that the choice evaluates are; -1 for the GLONASS models.
    int TermIndex(Choice choice) const;
    // The Keplerian terms the choice evaluates; none for the GLONASS models.
    const KeplerTerms* KeplerTermsOf(Choice choice) const;
    // The choice with its family.
    Choice WithFamily(Choice choice) const;
    // Evaluates one run of instants, each with the Keplerian record of its own choice, into rows
    // [first, first + count) of `out`.
    void ObserveKeplerRun(const Choice* choices, const PredictionSite& site, const GpsTime* times, int first,
                          int count, ObservationBlock& out) const;
    // Evaluates one run of instants that share a Keplerian record into rows [first, first + count).
    void ObserveRun(const KeplerTerms& terms, const PredictionSite& site, const GpsTime* times, int first,
                    int count, ObservationBlock& out) const;
    // The nodes either side of `t` in a GLONASS model's choice; none for another choice, or where the
    // model has none. An almanac's nodes hold until the next call.
    GlonassNodePair NodesOf(Choice choice, GpsTime t) const;
    // Evaluates one run of instants, each with the GLONASS model of its own choice (or none: no
    // values), into rows [first, first + count) of `out`.
    void ObserveNodeRun(const Choice* choices, const PredictionSite& site, const GpsTime* times, int first,
                        int count, ObservationBlock& out) const;

    std::vector<KeplerSource> ephemerides_;       // broadcast records, by reference time
    std::vector<KeplerSource> almanacs_;          // by reference time
    std::vector<GlonassSource> glonass_;          // by tb
    std::vector<GlonassAlmanac> glonassAlmanacs_; // by the time of their node
    // The terms of every Keplerian record in one array, so that an evaluation gathers each instant's
    // own: those of the broadcast records with every correction, the same without the short-period
    // corrections, then the almanacs', each by the index of its record.
    std::vector<KeplerTerms> terms_;
    // In time order; before the first change, `beforeChanges_` serves.
    std::vector<ChoiceChange> changes_;
    Choice beforeChanges_;
    // The nodes of GLONASS almanacs or mean elements, kept from one series to the next.
    mutable GlonassAlmanacInterpolation glonassNodes_;
};
