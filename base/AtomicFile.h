#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes the bytes to a uniquely named temporary file beside `path`, flushes it to disk and renames
// it over `path`, then flushes the folder: a crash, a full disk or a second writer never leaves a
// half-written or empty file, only the old one or the new one. Returns false, with errno saying why,
// when anything failed. `path` is UTF-8 (see WidePath.h). Windows replaces no file that another
// program holds open: there the rename is tried again for up to two seconds.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// WriteFileAtomically under the file's lock (`<path>.lock`), for the stored files that two running
// instances may both write: the second waits for the first, a bounded time. False when the lock
// could not be had or the write failed.
bool WriteStoreFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Removes the temporary files a writer of the stored file `path` left when it was killed between
// making one and renaming it. Only while this process holds the file's lock, so that no running
// writer's file is taken from under it; nothing is done when another one holds it.
void RemoveLeftoverTemporaries(const std::string& path);
