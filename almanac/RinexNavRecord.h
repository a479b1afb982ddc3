#pragma once

#include "almanac/SatelliteId.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The text of one navigation record: its first line (satellite, epoch, clock) and the broadcast-orbit
// lines after it, copied so that they outlive the line reader's buffer. The columns follow the
// file's version: version 2 gives the PRN alone (I2) and a two-digit year, versions 3 and 4 the
// system letter with the number ("G01") and a four-digit year.
class RinexNavRecord
{
  public:
    // The longest record, BeiDou B-CNAV1 and B-CNAV2 and GPS CNAV-2, has nine orbit lines.
    static constexpr std::size_t kMaxOrbitLines = 9;
    // Every field lies within the first 80 columns.
    static constexpr std::size_t kLineWidth = 80;

    void Start(std::string_view firstLine, int majorVersion);
    // Lines beyond kMaxOrbitLines are left out: no record reads them.
    void AddOrbitLine(std::string_view line);
    std::size_t OrbitLineCount() const { return lineCount_ - 1; }

    // The satellite; `fileSystem` gives the letter of a version 2 line that has only the PRN.
    // None for a system the catalogue does not hold (SBAS) or a number out of its range.
    std::optional<SatelliteId> Satellite(char fileSystem) const;
    // The text of the satellite field, as a version 4 frame line names it too.
    std::string_view SatelliteText() const;
    // The epoch as seconds since 1980-01-06 00:00:00 on the record's own time scale; none for an
    // impossible date.
    std::optional<double> Epoch() const;
    // Clock value 0..2 of the first line (bias, drift, drift rate; for GLONASS -TauN, GammaN, tk).
    std::optional<double> ClockValue(std::size_t index) const;
    // Value 0..3 of orbit line 1..kMaxOrbitLines.
    std::optional<double> OrbitValue(std::size_t line, std::size_t index) const;
    // Whether the last line kept, blanks after it left out, ends where one of its fields ends: a text
    // that stops inside a field was cut there.
    bool LastLineEndsOnAField() const;

  private:
    std::string_view Line(std::size_t index) const;
    std::size_t ClockStart() const;
    std::size_t OrbitIndent() const;
    // A version 2 line that starts with a system letter has every column one further on.
    bool HasSystemLetter() const;

    std::array<std::array<char, kLineWidth>, kMaxOrbitLines + 1> text_{};
    std::array<std::uint8_t, kMaxOrbitLines + 1> length_{};
    std::size_t lineCount_ = 0;
    int majorVersion_ = 0;
};
