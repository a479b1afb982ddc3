#pragma once

#include "engine/KeplerOrbit.h"
#include "engine/ObservationBlock.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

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
    // last record, as the last instant fills the last vector.
    void Gather(const KeplerTerms* const* terms, int count, int padded)
    {
        for (int column = 0; column < padded; ++column)
            GatherColumn(*terms[std::min(column, count - 1)], column,
                         std::make_index_sequence<kFields.size()>());
    }

    std::array<ObservationBlock::Column, kFields.size()> rows;

  private:
    // One record's terms down its column: a load and a store for each, with no loop to run.
    template <std::size_t... Row>
    void GatherColumn(const KeplerTerms& record, int column, std::index_sequence<Row...>)
    {
        ((rows[Row][static_cast<std::size_t>(column)] = record.*kFields[Row]), ...);
    }
};
