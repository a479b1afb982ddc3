#pragma once

#include "almanac/OutageNotice.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The stored notices: their texts one after the other, in the layout the operators publish, so that
// the store reads as any file of several notices does.

// No store or notice file is read beyond this size.
inline constexpr std::uint64_t kNoticeFileMaxBytes = std::uint64_t{64} << 20;

// Adds to `stored` the notices of `added` that it does not hold yet (a notice is known by its source
// and number; a second copy is the same notice), keeping `stored` in order of source and number.
// Returns how many were added.
int MergeNotices(std::vector<OutageNotice>& stored, std::span<const OutageNotice> added);

// The notices of the store; empty when there is no store. False, with `out` untouched, when a store
// is there but cannot be read, or holds a notice that does not read.
bool ReadNoticeStoreFile(const std::string& path, std::vector<OutageNotice>& out);

// Writes every notice's text through a temporary file, under the store's lock; false, with the old
// store left as it was, when it could not be written.
bool WriteNoticeStoreFile(const std::string& path, std::span<const OutageNotice> notices);
