#pragma once

#include "almanac/GpsAlmanac.h"
#include "almanac/OrbitRecords.h"
#include "engine/GpsTime.h"
#include "engine/ObservationBlock.h"
#include "engine/PredictionSite.h"
#include "engine/SatelliteState.h"

struct GlonassNodeRows;

// The terms of one Keplerian record that do not change with time, worked out once: the record with
// its system's constants, and how the evaluation solves Kepler's equation for its eccentricity.
struct KeplerTerms {
    // The branches of the evaluation come first, beside the first terms it reads, so that checking
    // them brings in memory the evaluation needs anyway.
    int newtonSteps = 0; // refinements of the series' eccentric anomaly
    // Small enough that E - M stays under 0.11 rad, where a short series gives its sine and cosine.
    bool smallEccentricity = false;
    // Harmonic corrections or an inclination rate to apply; an almanac has neither.
    bool perturbed = false;
    // BeiDou's geostationary orbits: the elements hold in a frame tilted by -5 degrees about x that
    // does not turn with the earth.
    bool inclinedFrame = false;
    // KeplerBranches of the record as a term like the others, which an evaluation of many records
    // gathers to check that they share the branches.
    double branches = 0;
    double reference = 0;         // toe or toa, GPS scale; tk = t - reference
    double semiMajorAxis = 0;     // m, at the reference
    double semiMajorAxisRate = 0; // m/s
    double eccentricity = 0;
    double rootOneMinusEccSq = 0;
    double meanAnomalyAtReference = 0; // rad
    double meanMotion = 0;             // rad/s: the Keplerian motion plus delta n
    double meanMotionRate = 0;         // rad/s^2, the rate of delta n
    double cosArgPerigee = 0;
    double sinArgPerigee = 0;
    double cosInclination = 0; // of the inclination at the reference
    double sinInclination = 0;
    double inclinationRate = 0; // rad/s
    double cuc = 0;             // rad
    double cus = 0;
    double crc = 0; // m
    double crs = 0;
    double cic = 0; // rad
    double cis = 0;
    double nodeAtReference = 0; // rad: Omega0 less the earth's turn from the start of the week to toe
    double nodeRate = 0;        // rad/s: the node's rate, less the earth's where the frame turns with it
    double earthRate = 0;       // rad/s, the system's
};

// The broadcast model of the interface documents of GPS, QZSS, Galileo, BeiDou and NavIC, with the
// GM and earth rate of the record's system (any other system takes WGS 84's). Kepler's equation is
// solved to about 1e-12 rad. Numbers that place no satellite (a non-positive semi-major axis, an
// eccentricity of 1 or more, anything not finite) make every result not a number.
KeplerTerms MakeKeplerTerms(const KeplerRecord& record);

// The GPS almanac model: no corrections, the node drifting at the almanac's rate, and the eccentric
// anomaly from its closed series alone, which leaves an error of about 3/8 e^3 rad.
KeplerTerms MakeKeplerTerms(const GpsAlmanac& almanac);

// The orbit at `t` (GPS scale), one instant, on plain doubles: the model the vectors evaluate, one lane.
SatelliteState KeplerPosition(const KeplerTerms& terms, GpsTime t);

// Evaluates the orbit and the line of sight from `site` at times[0..count-1] into the first `count`
// rows of `out`; count is held to [0, kObservationBlockSize], and rows after `count` up to the vector
// width may take the last instant's values. Where the build has a SIMD library, several instants go
// through one instruction on the widest unit the processor offers; every instant takes the same
// instructions wherever it stands in the block, so that a single instant gives the same bits as a
// full block.
void ObserveKeplerBlock(const KeplerTerms& terms, const PredictionSite& site, const GpsTime* times, int count,
                        ObservationBlock& out);

// The branches a record takes in the evaluation (how Kepler's equation is solved, the corrections
// applied, the frame of the elements) as one number, the same for records that take the same ones.
inline int KeplerBranches(const KeplerTerms& k)
{
    return k.newtonSteps << 3 | static_cast<int>(k.inclinedFrame) << 2 | static_cast<int>(k.perturbed) << 1 |
           static_cast<int>(k.smallEccentricity);
}

// ObserveKeplerBlock with a record of its own for each instant, records[recordOf[i]] serving
// times[i]: every instant gives the same bits as evaluated alone with its record. False, with nothing
// evaluated, when the records do not all take the same branches.
bool ObserveKeplerBlock(const KeplerTerms* records, const int* recordOf, const PredictionSite& site,
                        const GpsTime* times, int count, ObservationBlock& out);

// The same line of sight for the GLONASS orbits, interpolated between each instant's own nodes:
// columns [0, count) of `nodes` for times[0..count-1], into the same rows of `out`; columns of
// `nodes` after `count` up to the vector width are overwritten with the last instant's nodes.
void ObserveGlonassNodeBlock(GlonassNodeRows& nodes, const PredictionSite& site, const GpsTime* times,
                             int count, ObservationBlock& out);
