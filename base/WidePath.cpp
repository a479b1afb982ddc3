/*
 * Converts paths and command-line arguments between the program's UTF-8 text and the forms the
 * system takes. On Windows every conversion goes through WidePath and Utf8FromWide: PathFromUtf8
 * and the two path-to-text routines wrap them, and the arguments are read again from the wide
 * command line. Elsewhere the bytes pass through unchanged. An empty input, or one the system call
 * cannot convert, gives an empty result.
 */
#include "base/WidePath.h"

#include <algorithm>
#include <climits>
#include <memory>

#if defined(_WIN32)
#include <windows.h>

#include <shellapi.h>
#endif

#if defined(_WIN32)

std::wstring WidePath(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // The Windows conversion calls take an int length.
    const int length = static_cast<int>(std::min<std::size_t>(utf8.size(), INT_MAX));
    // Called first with no buffer, it returns the number of UTF-16 units needed. Because the
    // length is given explicitly rather than as -1, that count includes no terminating null, so
    // the string below holds exactly the path.
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (count <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    // The second call fills the buffer sized by the first.
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), count);
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = static_cast<int>(std::min<std::size_t>(wide.size(), INT_MAX));
    // The same two-pass measure-then-fill as WidePath, in the other direction.
    const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (count <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), count, nullptr, nullptr);
    return utf8;
}

std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    return std::filesystem::path(WidePath(utf8));
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    return Utf8FromWide(path.native());
}

std::string GenericUtf8FromPath(const std::filesystem::path& path)
{
    return Utf8FromWide(path.generic_wstring());
}

std::vector<std::string> CommandLineArguments(int, char**)
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> utf8;
    // Index 0 is the program's name, so the loop starts at 1. If CommandLineToArgvW fails, the
    // pointer is null and the result stays empty; the unique_ptr hands the array to LocalFree on
    // every path out.
    for (int i = 1; arguments && i < count; ++i)
        utf8.push_back(Utf8FromWide(arguments.get()[i]));
    return utf8;
}

#else

std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    return std::filesystem::path(utf8);
}

std::string Utf8FromPath(const std::filesystem::path& path)
{
    return path.string();
}

std::string GenericUtf8FromPath(const std::filesystem::path& path)
{
    return path.generic_string();
}

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    // argv[0] is skipped; with argc 0, min gives argv + 0 and the range is empty.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

#endif
