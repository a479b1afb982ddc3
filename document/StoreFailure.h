#pragma once

#include <string>

// The words for a stored file that could not be written: where, and the system's reason (`error`
// is the errno the write left), or that another running Zeltplan held its lock too long.
std::string StoreFailureReason(const std::string& path, int error);
