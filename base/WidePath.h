#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Paths pass through the plain layers as UTF-8 text in a std::string, on every system. They take
// the system's own form only at the system's door, through the routines of this file: on Windows,
// whose narrow ("A") file functions would read those bytes in the ANSI code page, as UTF-16 for the
// wide ones (CreateFileW, _wsopen_s, MoveFileExW, std::filesystem); elsewhere the bytes are the path.

// The std::filesystem path of a UTF-8 path. Never construct one from a std::string directly:
// on Windows that reads the bytes in the code page of the C library's locale.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The UTF-8 text of a std::filesystem path, as PathFromUtf8 takes it back (path.string() is not:
// on Windows it is in the code page of the C library's locale).
std::string Utf8FromPath(const std::filesystem::path& path);

// The same with forward slashes, as Qt writes paths on every system (Windows takes both).
std::string GenericUtf8FromPath(const std::filesystem::path& path);

// The program's arguments after its name, in UTF-8: on Windows read from the wide command line,
// since `argv` holds them in the ANSI code page, which cannot name every file; elsewhere `argv`.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

#if defined(_WIN32)
// The one conversion of a UTF-8 path for the Windows API (MultiByteToWideChar). Bytes that are no
// UTF-8 become U+FFFD, which names no file the user has.
std::wstring WidePath(std::string_view utf8);
// The inverse (WideCharToMultiByte), for the names the system gives back; an unpaired surrogate
// becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);
#endif
