#pragma once

#include <vector>

// The program's user-visible texts, addressed by their resource ids. The texts are UTF-8.
enum StringId : int {
    kIdsMatrixTooBig = 129,
    kIdsCannotAllocateMatrix = 130,
    kIdsSvPrn = 133,
    kIdsHealth = 134,
    kIdsEccentricity = 135,
    kIdsTimeOfApplicability = 136,
    kIdsInclination = 137,
    kIdsRateRightAscension = 138,
    kIdsSemiMajorAxis = 139,
    kIdsRightAscension = 140,
    kIdsArgPerigee = 141,
    kIdsMeanAnomaly = 142,
    kIdsAf0 = 143,
    kIdsAf1 = 144,
    kIdsWeek = 145,
    kIdsPageUp = 146,
    kIdsPageDown = 147,
    kIdsFileTypeAscii = 148,
    kIdsFileTypeBinary = 149,
    kIdsFileTypeSem = 150,
    kIdsGdop = 151,
    kIdsHdop = 152,
    kIdsPdop = 153,
    kIdsVdop = 154,
    kIdsTdop = 155,
    kIdsUtc = 156,
    kIdsFileTypeYuma = 157,
    kIdsFileTypeZorvane = 158,
    kIdsAlmanacTooOld = 159,
    kIdsUtcPlus = 160,
    kIdsUtcMinus = 161,
    kIdsMode3D = 162,
    kIdsMode2D = 163,
    kIdsDopValue3D = 164,
    kIdsDopValue2D = 165,
    kIdsEnterName = 201,
    kIdsAzDeg = 33449,
    kIdsEvDeg = 33450,
    kIdsLocalTime = 33451,
    kIdsSv = 33452,
    kIdsTitleSchedule = 33454,
    kIdsTitleAzimuth = 33455,
    kIdsTitleElevation = 33456,
    kIdsTitlePolar = 33457,
    kIdsCurtainUsed = 33458,
    kIdsCurtainIgnored = 33459,
    kIdsTitleGdop = 33460,
    kIdsAz = 33461,
    kIdsEv = 33462,
    kIdsKilobytesRead = 33463,
    kIdsSiteCaption = 33464,
    kIdsEpochCaption = 33465,
    kIdsAlmanacCaption = 33466,
    kIdsElevMinCaption = 33467,
    kIdsTimeCaption = 33468,
    kIdsTitleAlmanac = 33471,
    kIdsCurrentTimeOutside = 33472,
    kIdsTitleAtTime = 33473,
    kIdsTitleRange = 33474,
    kIdsTitleDoppler = 33475,
    kIdsLoad = 33480,
    kIdsSaveAs = 33481,
    kIdsRangeM = 33482,
    kIdsDopplerMs = 33483,
    kIdsSiteFileUnreadable = 33490,
    kIdsSiteFileUnwritable = 33491,
    kIdsAlmanacAge = 33492,
    kIdsHorizonNotAPair = 33493,
    kIdsHorizonAzimuthRange = 33494,
    kIdsHorizonElevationRange = 33495,
    kIdsHorizonAzimuthDecreases = 33496,
    kIdsHorizonTooManyPoints = 33497,
    kIdsHorizonEmpty = 33498,
    kIdsHorizonUnreadable = 33499,
    kIdsHorizonUnwritable = 33500,
    kIdsAppName = 57344,
    kIdsOpen = 61440,
    kIdsAlmanacsFound = 61533,
    kIdsImporting = 61535,
    kIdsEnterNumber = 61713,
    kIdsEnterNumberBetween = 61715,
};

// The text of `id` in the language of the run; an empty text for an id the table does not hold.
const char* LoadString(int id);
// The text of `id` as the table holds it, in English.
const char* LoadEnglishString(int id);
// Every id the table holds.
std::vector<int> StringIds();

// Gives the texts of another language: returns the translation of `english`, the text of `id`, or
// null to keep the English text. A translation must live as long as the run. Set by the program
// when it picks its language; without one every text is English.
using TextTranslator = const char* (*)(int id, const char* english);
void SetTextTranslator(TextTranslator translator);
