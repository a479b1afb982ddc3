#pragma once

#include "almanac/GpsAlmanacSet.h"

#include <string>

// The store file data/almanac.dat: the 32 record images of the last imported set, nothing else.

// Reads the file into `set`. A short file fills only its leading whole records; the other slots
// keep what they held. A record whose numbers cannot place a satellite is taken as an empty slot.
// Returns false, with `set` untouched, when the file cannot be opened.
bool ReadAlmanacStoreFile(const std::string& path, GpsAlmanacSet& set);

// Writes the whole set through a temporary file, under the store's lock; false when the file could
// not be written.
bool WriteAlmanacStoreFile(const std::string& path, const GpsAlmanacSet& set);
