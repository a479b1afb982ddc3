#pragma once

#include "engine/GpsTime.h"

#include <string>
#include <vector>

// One stretch of a zone's time: from the UTC instant `from` on, local time is UTC + `offset`.
struct ZoneOffset {
    GpsTime from = 0;         // UTC; the first stretch of a rule also holds before it
    double offset = 0;        // seconds, local time minus UTC
    std::string abbreviation; // as the zone writes it ("CEST"); empty where it has none

    bool operator==(const ZoneOffset&) const = default;
};

// Local time minus UTC as it runs over time: a fixed offset, or a named zone (an IANA id such as
// "Europe/Berlin") with the UTC instants at which its offset changes. Every local time is taken with
// the offset that applies at its own instant, so that times on both sides of a daylight-saving
// change read right.
class TimeZoneRule
{
  public:
    TimeZoneRule() = default; // UTC
    // `offsets` in time order; an empty list is UTC.
    TimeZoneRule(std::string name, std::vector<ZoneOffset> offsets);
    static TimeZoneRule Fixed(double localMinusUtc);

    const std::string& Name() const { return name_; } // empty for a fixed offset
    bool IsNamed() const { return !name_.empty(); }

    double OffsetAt(GpsTime utc) const { return StretchAt(utc).offset; }
    GpsTime ToLocal(GpsTime utc) const { return utc + OffsetAt(utc); }
    // The UTC instant of a local reading. A reading that occurs twice (clocks going back) is the
    // earlier instant; one that never occurs (clocks going forward) is moved on by the change, as
    // a wall clock left unchanged would be.
    GpsTime ToUtc(GpsTime local) const;
    // The wall-clock length of `elapsed` seconds from the UTC instant `start`, and back: the elapsed
    // seconds of a local span; a span that the clocks skip keeps its wall-clock length.
    double LocalSpan(GpsTime start, double elapsed) const;
    double ElapsedSpan(GpsTime localStart, double localSpan) const;
    // How the offset at `utc` is written: the zone's abbreviation ("CEST"), or "UTC+2", "UTC-3:30".
    std::string LabelAt(GpsTime utc) const;
    // The instants in (from, to] at which the offset changes.
    std::vector<GpsTime> ChangesWithin(GpsTime from, GpsTime to) const;

    bool operator==(const TimeZoneRule&) const = default;

  private:
    const ZoneOffset& StretchAt(GpsTime utc) const;

    std::string name_;
    std::vector<ZoneOffset> offsets_{ZoneOffset{}};
};

// "UTC", "UTC+1", "UTC-3:30", "UTC+5:45", "UTC+0:00:30": an offset as a short label, in whole seconds.
std::string OffsetLabel(double localMinusUtc);
