#pragma once

#include "almanac/SilentImportProgress.h"
#include "document/CZeltDoc.h"
#include "engine/GpsTime.h"

#include <gtest/gtest.h>

#include <string>

// The 2023-01-01 merged navigation file: GPS 31, GLONASS 25, Galileo 26, BeiDou 43, QZSS 4, NavIC 4.
inline const std::string kMerged2023 =
    std::string(ZELT_TEST_DATA) + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
// An epoch in UTC from 08:00 on the day after the file's first day, the newest records some hours old.
inline const double kMerged2023EpochStart = DateTimeToGpsTime(2023, 1, 2, 8, 0, 0);

// Imports the file into `doc`; a failure fails the test.
inline void ImportMergedNavigation(CZeltDoc& doc)
{
    SilentImportProgress progress;
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(kMerged2023, ImportType::Rinex, progress, error)) << error;
}

// The same, with the epoch moved to kMerged2023EpochStart in UTC.
inline void ImportMerged2023(CZeltDoc& doc)
{
    ImportMergedNavigation(doc);
    doc.OnTimeZoneConfirmed(0);
    doc.OnEpochConfirmed(kMerged2023EpochStart, 12 * 3600);
}
