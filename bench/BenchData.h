#pragma once

#include "../tests/base/WholeFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// The benchmarks' inputs come from the repository's test data. A benchmark whose data cannot be read
// stops the whole run with the reason and a failing exit status: a time measured on no data is no
// figure, and a skipped benchmark would still let the run exit 0.
[[noreturn]] inline void StopBenchmarks(const std::string& reason)
{
    std::fprintf(stderr, "the benchmarks cannot run: %s\n", reason.c_str());
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}

// The path of `relative` in the test data; the run stops when no file is there.
inline std::string BenchData(const std::string& relative)
{
    std::string path = std::string(ZELT_TEST_DATA) + "/" + relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        StopBenchmarks(path + " is not there");
    return path;
}

// The bytes of `relative` in the test data; the run stops when they cannot be read.
inline std::string BenchDataBytes(const std::string& relative)
{
    try {
        return ReadWholeFile(PathFromUtf8(BenchData(relative)));
    } catch (const std::runtime_error& failure) {
        StopBenchmarks(failure.what());
    }
}
