// Reads arbitrary bytes as a ZORVANE almanac file and turns them into an almanac set.
#include "almanac/CZorvaneAlmanacFile.h"

#include <cmath>
#include <cstdint>

namespace
{

// What every record that passed the checks must hold.
bool PassedTheChecks(const ZorvaneGpsRecord& r)
{
    return r.referenceWeek >= 0 && r.eccentricity >= 0 && r.eccentricity <= 0.03 && r.toa >= 0 &&
           r.toa <= 602112 && r.sqrtA >= 2000 && r.sqrtA <= 8000 && r.inclination >= 0.23 &&
           r.inclination <= 0.37 && std::fabs(r.rightAscension) <= 1 && std::fabs(r.argPerigee) <= 1 &&
           std::fabs(r.meanAnomaly) <= 1 && r.almanacWeek > 512 &&
           std::abs(r.almanacWeek - r.referenceWeek) <= 1152;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CZorvaneAlmanacFile file;
    file.ReadBytes(data, size);
    // Input shorter than kGpsPartSize must leave the file GpsPartShort; anything at least that
    // long must reach Complete, whatever the bytes hold.
    const bool complete = size >= CZorvaneAlmanacFile::kGpsPartSize;
    if (file.State() != (complete ? ZorvaneState::Complete : ZorvaneState::GpsPartShort))
        __builtin_trap();

    // Each slot's valid flag must match its status: 1 only for Usable, 0 for NotUsable and
    // NoRecord.
    const GpsAlmanacSet set = file.ToAlmanacSet();
    for (int i = 0; i < CZorvaneAlmanacFile::kStatusCount; ++i) {
        const ZorvaneStatus status = file.Status(i);
        if (status != ZorvaneStatus::Usable && status != ZorvaneStatus::NotUsable &&
            status != ZorvaneStatus::NoRecord)
            __builtin_trap();
        // Indices from kSatelliteCount up have no GPS record and must report NoRecord.
        if (i >= kSatelliteCount) {
            if (status != ZorvaneStatus::NoRecord)
                __builtin_trap();
            continue;
        }
        const ZorvaneGpsRecord& r = file.GpsRecord(i);
        // Any record given a status must meet the range checks, including a not-usable one.
        if (status != ZorvaneStatus::NoRecord && !PassedTheChecks(r))
            __builtin_trap();
        // Unusable means a not-usable flag or nonzero health; Usable and NotUsable statuses must
        // agree with it, while NoRecord slots are not held to it.
        const bool unusable = r.flag == kZorvaneFlagNotUsable || r.health != 0;
        if ((status == ZorvaneStatus::Usable && unusable) ||
            (status == ZorvaneStatus::NotUsable && !unusable))
            __builtin_trap();
        if (set.slots[static_cast<std::size_t>(i)].valid != (status == ZorvaneStatus::Usable ? 1 : 0))
            __builtin_trap();
    }
    return 0;
}
