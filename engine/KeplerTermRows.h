#pragma once

#include "engine/KeplerOrbit.h"
#include "engine/ObservationBlock.h"

#include <algorithm>
#include <array>
#include <cstddef>

// The numeric terms of up to kObservationBlockSize records, one row per term and one column per
// instant, so that a vector of instants loads each term of its own records at once.
struct KeplerTermRows {
    static constexpr std::array kFields = {
        &KeplerTerms::reference,
        &KeplerTerms::semiMajorAxis,
        &KeplerTerms::semiMajorAxisRate,
        &KeplerTerms::eccentricity,
        &KeplerTerms::rootOneMinusEccSq,
        &KeplerTerms::meanAnomalyAtReference,
        &KeplerTerms::meanMotion,
        &KeplerTerms::meanMotionRate,
        &KeplerTerms::cosArgPerigee,
        &KeplerTerms::sinArgPerigee,
        &KeplerTerms::cosInclination,
        &KeplerTerms::sinInclination,
        &KeplerTerms::inclinationRate,
        &KeplerTerms::cuc,
        &KeplerTerms::cus,
        &KeplerTerms::crc,
        &KeplerTerms::crs,
        &KeplerTerms::cic,
        &KeplerTerms::cis,
        &KeplerTerms::nodeAtReference,
        &KeplerTerms::nodeRate,
        &KeplerTerms::earthRate,
        &KeplerTerms::seriesSinM,
        &KeplerTerms::seriesSinMCosM,
    };

    // The row of `Field`; kFields.size() for a term not gathered.
    template <double KeplerTerms::*Field> static constexpr std::size_t RowOf()
    {
        std::size_t row = 0;
        while (row < kFields.size() && kFields[row] != Field)
            ++row;
        return row;
    }

    // Columns [0, count) from terms[0..count-1], and the columns after them up to `padded` from the
    // last record, as the last instant fills the last vector. Neighbouring instants mostly share a
    // record: each run of one record fills its columns of every row at once.
    void Gather(const KeplerTerms* const* terms, int count, int padded)
    {
        const auto recordAt = [&](int column) { return terms[std::min(column, count - 1)]; };
        for (int first = 0; first < padded;) {
            const KeplerTerms* record = recordAt(first);
            int end = first + 1;
            while (end < padded && recordAt(end) == record)
                ++end;
            for (std::size_t row = 0; row < kFields.size(); ++row)
                std::fill(rows[row].begin() + first, rows[row].begin() + end, record->*kFields[row]);
            first = end;
        }
    }

    std::array<ObservationBlock::Column, kFields.size()> rows;
};
