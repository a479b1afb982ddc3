#include "document/SampleAlmanac.h"

#include "almanac/CDecodeSemGpsData.h"
#include "almanac/CSemDataFile.h"
#include "almanac/SilentImportProgress.h"
#include "res/SampleAlmanacBytes.h"

ImportResult ImportSampleAlmanac(const WeekRolloverSettings& rollover)
{
    const auto bytes = SampleAlmanacBytes();
    CSemDataFile reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    CDecodeSemGpsData decoder;
    SilentImportProgress progress;
    return ImportRecords(reader, decoder, ImportType::Sem, rollover, progress);
}
