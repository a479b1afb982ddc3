#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so that a failed
// write leaves the previous file as it was. Returns false when anything failed.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
