// The streaming reader of plain and gzip-compressed bytes: what it gives out against the original
// text, and how it ends on cut, damaged, padded and oversized input.
#include "almanac/GzipStream.h"
#include "GzipTestSupport.h"
#include "ImportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using GzipTestSupport::Gzip;
using ImportTestSupport::ScratchFolder;

namespace
{

// A text of `lines` numbered lines, which compresses well but not to nothing.
std::string NumberedLines(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "line " + std::to_string(i * 7919 % 100003) + " of the test text\n";
    return text;
}

struct Drained {
    std::string bytes;
    GzipStream::End end;
};

// Everything the stream gives, read in pieces of `piece` bytes.
Drained Drain(GzipStream& stream, std::size_t piece = 1000)
{
    Drained out;
    std::vector<char> buffer(piece);
    std::size_t got = 0;
    while ((got = stream.Read(buffer.data(), buffer.size())) > 0)
        out.bytes.append(buffer.data(), got);
    out.end = stream.GetEnd();
    return out;
}

Drained DrainMemory(std::string_view input, std::uint64_t limit = GzipStream::kDefaultLimit)
{
    GzipStream stream(limit);
    stream.OpenMemory(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    return Drain(stream);
}

} // namespace

TEST(GzipStream, PassesPlainBytesThroughAndInflatesGzipWhole)
{
    const std::string text = NumberedLines(20000);
    const std::string twoMembers = Gzip(text.substr(0, 1234)) + Gzip(text.substr(1234));
    const struct {
        const char* name;
        std::string input;
        bool compressed;
    } rows[] = {
        {"plain", text, false},
        {"one member", Gzip(text), true},
        {"two members", twoMembers, true},
        {"member and zero padding", Gzip(text) + std::string(100, '\0'), true},
        {"empty", "", false},
        {"one byte, the first of the magic", "\x1f", false},
    };
    for (const auto& row : rows) {
        GzipStream stream;
        stream.OpenMemory(reinterpret_cast<const std::uint8_t*>(row.input.data()), row.input.size());
        EXPECT_EQ(stream.IsCompressed(), row.compressed) << row.name;
        const Drained out = Drain(stream, 777);
        EXPECT_EQ(out.end, GzipStream::End::Complete) << row.name;
        const std::string expected = row.compressed ? text : row.input;
        EXPECT_TRUE(out.bytes == expected)
            << row.name << ": " << out.bytes.size() << " bytes, expected " << expected.size();
    }
}

TEST(GzipStream, ReadsFilesInPiecesSmallerAndLargerThanItsBuffer)
{
    const std::string text = NumberedLines(50000);
    ScratchFolder folder;
    for (const bool compressed : {false, true}) {
        const std::string path =
            folder.Write(compressed ? "text.gz" : "text", compressed ? Gzip(text) : text);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
            GzipStream stream;
            std::string error;
            ASSERT_TRUE(stream.OpenFile(path, error)) << error;
            const Drained out = Drain(stream, piece);
            EXPECT_EQ(out.end, GzipStream::End::Complete);
            EXPECT_TRUE(out.bytes == text) << "compressed " << compressed << ", pieces of " << piece;
        }
    }
}

TEST(GzipStream, CutCompressedDataGivesAPrefixAndEndsCut)
{
    const std::string text = NumberedLines(5000);
    const std::string compressed = Gzip(text);
    const std::size_t step = std::max<std::size_t>(compressed.size() / 37, 1);
    for (std::size_t cut = 2; cut < compressed.size(); cut += step) {
        const Drained out = DrainMemory(std::string_view(compressed).substr(0, cut));
        EXPECT_EQ(out.end, GzipStream::End::Cut) << "cut at " << cut;
        EXPECT_TRUE(text.starts_with(out.bytes)) << "cut at " << cut;
    }
}

TEST(GzipStream, CorruptDataEndsDamaged)
{
    const std::string text = NumberedLines(5000);
    std::string corrupt = Gzip(text);
    // Past the 10-byte header, inside the deflate data.
    for (std::size_t i = 20; i < 60; ++i)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5a);
    const Drained out = DrainMemory(corrupt);
    EXPECT_EQ(out.end, GzipStream::End::Damaged);
    EXPECT_LT(out.bytes.size(), text.size());

    const Drained badHeader = DrainMemory("\x1f\x8b\x07\x01garbage that is no deflate stream");
    EXPECT_EQ(badHeader.end, GzipStream::End::Damaged);
    EXPECT_TRUE(badHeader.bytes.empty());
}

TEST(GzipStream, GivesNoMoreThanItsLimit)
{
    // A megabyte of zeros compresses to about a kilobyte: a small bomb.
    const std::string zeros(std::size_t{1} << 20, '\0');
    const std::string bomb = Gzip(zeros);
    const struct {
        const char* name;
        std::string_view input;
        std::uint64_t limit;
        std::size_t given;
        GzipStream::End end;
    } rows[] = {
        {"compressed past the limit", bomb, 1000, 1000, GzipStream::End::Limit},
        {"compressed exactly at the limit", bomb, zeros.size(), zeros.size(), GzipStream::End::Complete},
        {"plain past the limit", zeros, 4096, 4096, GzipStream::End::Limit},
        {"plain exactly at the limit", zeros, zeros.size(), zeros.size(), GzipStream::End::Complete},
    };
    for (const auto& row : rows) {
        const Drained out = DrainMemory(row.input, row.limit);
        EXPECT_EQ(out.bytes.size(), row.given) << row.name;
        EXPECT_EQ(out.end, row.end) << row.name;
    }
}

TEST(GzipStream, MissingFileGivesTheUsersText)
{
    ScratchFolder folder;
    const std::string path = folder.Path("missing.rnx.gz").string();
    GzipStream stream;
    std::string error;
    EXPECT_FALSE(stream.OpenFile(path, error));
    EXPECT_EQ(error, path + " was not found.");
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0U);
}
