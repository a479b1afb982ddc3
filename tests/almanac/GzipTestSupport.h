#pragma once

// gzip through zlib's own whole-buffer and file interfaces, as an independent way to make and read
// the compressed inputs of the streaming reader's tests.

#include <zlib.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace GzipTestSupport
{

// One gzip member holding `text`.
inline std::string Gzip(std::string_view text)
{
    constexpr int kGzipWindowBits = 16 + MAX_WBITS;
    constexpr int kMemoryLevel = 8;
    z_stream z{};
    EXPECT_EQ(
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY),
        Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The whole inflated content of a .gz file.
inline std::string Gunzip(const std::string& path)
{
    constexpr unsigned kChunk = 1 << 16;
    std::string out;
    gzFile file = gzopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (file == nullptr)
        return out;
    std::string chunk(kChunk, '\0');
    int got = 0;
    while ((got = gzread(file, chunk.data(), kChunk)) > 0)
        out.append(chunk.data(), static_cast<std::size_t>(got));
    EXPECT_EQ(got, 0) << path;
    gzclose(file);
    return out;
}

} // namespace GzipTestSupport
