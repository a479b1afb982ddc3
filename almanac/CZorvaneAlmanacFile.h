#pragma once

#include "almanac/GpsAlmanacSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One GPS record of a ZORVANE almanac file, converted from the file's big-endian numbers. Angles in
// semicircles as the file gives them.
struct ZorvaneGpsRecord {
    float eccentricity = 0;
    std::int32_t toa = 0; // seconds into the week
    float inclination = 0;
    float rateRightAscension = 0; // semicircles per second
    std::int16_t health = 0;      // 0 = healthy
    double sqrtA = 0;             // square root of metres
    double rightAscension = 0;
    double argPerigee = 0;
    double meanAnomaly = 0;
    float af0 = 0;                  // seconds
    float af1 = 0;                  // seconds per second
    std::int16_t flag = 0;          // kZorvaneFlagNotUsable = the satellite is not usable
    std::int32_t almanacWeek = 0;   // only its low 8 bits count until CheckGpsRecord resolves it
    std::int16_t referenceWeek = 0; // full GPS week
};

inline constexpr std::int16_t kZorvaneFlagNotUsable = 63;

enum class ZorvaneCheck : int {
    Implausible = 0,
    Usable = 1,
    NotUsable = -1, // plausible, but flagged or unhealthy
};

// Checks a record's numbers, sets a negative eccentricity to 0 and resolves the almanac week
// against the reference week. Every range test fails for a NaN.
ZorvaneCheck CheckGpsRecord(ZorvaneGpsRecord& record);

enum class ZorvaneState : int {
    Complete = 0,
    OpenFailed = 2,
    GpsPartShort = 3, // fewer than 2240 bytes: no record was taken
};

enum class ZorvaneStatus : int {
    Usable = 0,
    NoRecord = 2,
    NotUsable = 5,
};

// A ZORVANE almanac file: 32 GPS records of 70 bytes (record i = PRN i + 1), then 24 GLONASS records
// of 40 bytes. Nothing uses the GLONASS records and their layout is not known here, so they are not
// read and their statuses stay NoRecord.
class CZorvaneAlmanacFile
{
  public:
    static constexpr std::size_t kGpsRecordSize = 70;
    static constexpr std::size_t kGpsPartSize = kSatelliteCount * kGpsRecordSize;
    static constexpr std::size_t kGlonassRecordSize = 40;
    static constexpr std::size_t kGlonassSlotCount = 24;
    static constexpr std::size_t kGlonassPartSize = kGlonassSlotCount * kGlonassRecordSize;
    // A full image, as the receivers write it.
    static constexpr std::size_t kFileSize = kGpsPartSize + kGlonassPartSize;
    static constexpr int kStatusCount = 56; // 0-31 GPS PRN 1-32, 32-55 GLONASS slots 1-24

    CZorvaneAlmanacFile();

    // Loads and checks a file. Every earlier result is cleared first.
    void Read(const std::string& path);
    // The same from bytes in memory.
    void ReadBytes(const std::uint8_t* data, std::size_t size);

    ZorvaneState State() const { return state_; }
    // The system's error number when the file could not be opened.
    int OpenError() const { return openError_; }
    ZorvaneStatus Status(int index) const { return statuses_[static_cast<std::size_t>(index)]; }
    const ZorvaneGpsRecord& GpsRecord(int prnIndex) const { return gps_[static_cast<std::size_t>(prnIndex)]; }

    // The 32 GPS records as an almanac set; a slot is valid when its status is Usable.
    GpsAlmanacSet ToAlmanacSet() const;

  private:
    void Clear();
    void LoadGpsPart(const std::uint8_t* part);

    std::array<ZorvaneGpsRecord, kSatelliteCount> gps_{};
    std::array<ZorvaneStatus, kStatusCount> statuses_{};
    ZorvaneState state_ = ZorvaneState::Complete;
    int openError_ = 0;
};
