#pragma once

#include "BenchData.h"
#include "almanac/AlmanacImport.h"
#include "almanac/SilentImportProgress.h"
#include "engine/PredictionEngine.h"

#include <string>

// The almanac of a SEM file of the test data, in the engine; the run stops when the file gives none.
inline void LoadBenchSem(PredictionEngine& engine, const std::string& relative)
{
    const std::string path = BenchData(relative);
    SilentImportProgress progress;
    const ImportResult imported = ImportAlmanacFile(path, ImportType::Sem, WeekRolloverSettings{}, progress);
    if (imported.count == 0)
        StopBenchmarks(path + " gave no almanac: " + imported.errorText);
    engine.LoadAlmanacSet(imported.set);
}
