#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

// Writes an output the user named (a CSV, JSON, drawing or report) without harming what the name
// points at. "-" is `standardOutput`, and so are /dev/stdout, /dev/fd/1 and /proc/self/fd/1. A
// device, FIFO or socket is written directly, as a stream; a FIFO that no program reads within two
// seconds is refused ("no program reads from it"). A symbolic link is followed, and the file it
// names is replaced in one step in that file's own folder. An existing file keeps its mode and owner
// and is refused when the user may not write it; a new file gets the usual mode (0666 less the
// umask). On failure `reason` holds the system's words.
// On Windows a device (NUL, CON) or a pipe is written as a stream, a link to an existing file leads
// to that file, a read-only file is refused, and the new file takes the access list of its folder.
bool WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     std::ostream& standardOutput, std::string& reason);
