#pragma once

#include <cstddef>

// A text record: STX, text, ETX. Position 3 marks the fixed-column layout, position 4 names the kind.
inline constexpr char kRecordStx = '\x02';
inline constexpr char kRecordEtx = '\x03';
inline constexpr std::size_t kLayoutMarkPosition = 3;
inline constexpr std::size_t kKindPosition = 4;

// The record type code of a record from its kind letter; a record too short to have one is of the
// "other" kind, so that it is skipped like any unknown record.
int MVarRecordKindCode(const char* record, std::size_t length);

// True when the record uses the fixed-column layout ("%" or "#" at position 3).
bool IsFixedColumnRecord(const char* record, std::size_t length);
