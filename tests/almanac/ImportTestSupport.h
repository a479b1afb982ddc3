#pragma once

// Small SEM texts, a scratch folder and a progress that records what the import reports, shared by
// the almanac import tests.

#include "almanac/AlmanacImport.h"
#include "almanac/ImportProgress.h"

#include "../base/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ImportTestSupport
{

// Line 2 is " <week> <toa>", as real files write it.
inline std::string SemHeaderBlock(unsigned week = 238, unsigned long toa = 61440,
                                  const std::string& eol = "\r\n")
{
    return "31  CURRENT.ALM" + eol + " " + std::to_string(week) + " " + std::to_string(toa) + eol + eol;
}

// PRN 2 of the week 238 (2023) almanac, with the PRN and the health line replaceable.
inline std::string SemSatelliteLines(const std::string& prn = "2", const std::string& health = "0",
                                     const std::string& eol = "\r\n")
{
    return prn + eol + "61" + eol + "0" + eol +
           " 1.61390304565430E-02  8.05091857910156E-03 -2.50292941927910E-09" + eol +
           " 5.15369091796875E+03 -1.86138391494751E-01 -4.21628355979919E-01" + eol +
           "-9.38085436820984E-01 -5.35964965820312E-04  3.63797880709171E-12" + eol + health + eol + "9" +
           eol;
}

inline std::string SemSatelliteBlock(int prn, const std::string& eol = "\r\n")
{
    return SemSatelliteLines(std::to_string(prn), "0", eol) + eol;
}

inline std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Replaces every line end (CR LF or LF) by `eol`.
inline std::string WithLineEnds(std::string_view text, std::string_view eol)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n')
            out += eol;
        else
            out += text[i];
    }
    return out;
}

using ::ReadWholeFile;

// A folder of its own below the system's temporary folder, removed with its content at the end.
class ScratchFolder
{
  public:
    ScratchFolder() : path_(std::filesystem::temp_directory_path() / UniqueName())
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Write(const std::string& name, std::string_view bytes) const
    {
        const std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::filesystem::path Path(const std::string& name) const { return path_ / name; }

  private:
    static std::string UniqueName()
    {
        std::string name = "zelt-test-" + std::to_string(std::random_device{}()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    std::filesystem::path path_;
};

// Records every report; asks to abort at the `abortAtCheck`-th call of CheckAbort (0: never).
class RecordingProgress : public ImportProgress
{
  public:
    explicit RecordingProgress(int abortAtCheck = 0) : abortAtCheck_(abortAtCheck) {}

    void SetRange(std::uint64_t totalBytes) override { ranges.push_back(totalBytes); }
    void SetPos(std::uint64_t currentBytes) override { positions.push_back(currentBytes); }
    void SetTitleText(const std::string& text) override { titles.push_back(text); }
    void SetCountText(const std::string& text) override { countTexts.push_back(text); }
    bool CheckAbort() override { return ++checks == abortAtCheck_; }

    std::vector<std::uint64_t> ranges;
    std::vector<std::uint64_t> positions;
    std::vector<std::string> titles;
    std::vector<std::string> countTexts;
    int checks = 0;

  private:
    int abortAtCheck_;
};

// The import loop over `text` read by `Reader` and decoded by `Decoder` as `type`.
template <typename Reader, typename Decoder>
ImportResult ImportText(const std::string& text, ImportType type, const WeekRolloverSettings& rollover = {})
{
    const auto bytes = Bytes(text);
    Reader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    Decoder decoder;
    RecordingProgress progress;
    return ImportRecords(reader, decoder, type, rollover, progress);
}

} // namespace ImportTestSupport
