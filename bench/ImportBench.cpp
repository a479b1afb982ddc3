// Imports a large QRNT binary file, a large QRNT ASCII file and large SEM and YUMA texts made at
// start-up, and reports the bytes read per second.
#include "../tests/almanac/QrntTestEncoder.h"
#include "BenchData.h"
#include "almanac/AlmanacImport.h"
#include "almanac/SilentImportProgress.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace
{

using QrntTestEncoder::Append;
using QrntTestEncoder::Bytes;

// Decimal megabytes: the files aim at 50, 20 and 20 million bytes, and each generator below stops
// only once a whole piece has carried it to or past its size, so the files end slightly larger.
constexpr std::size_t kMegabyte = std::size_t{1000} * 1000;
constexpr std::size_t kBinarySize = 50 * kMegabyte;
constexpr std::size_t kAsciiSize = 20 * kMegabyte;
constexpr std::size_t kTextSize = 20 * kMegabyte;

// The real texts hold 31 satellites each.
constexpr int kRealFileSatellites = 31;

// Random 24-bit words: their bytes hold 0xFD, 0xFE and 0xFF often enough to exercise the escapes.
AlmanacWords RandomWords(std::mt19937& random)
{
    AlmanacWords words;
    for (std::uint32_t& word : words)
        word = random() & 0xFFFFFFu;
    return words;
}

// Almanac frames for every PRN among longer frames of other types, with a little noise between them.
Bytes BinaryFile(std::mt19937& random)
{
    static constexpr char kOtherTypes[] = "EHMmQRUz";
    Bytes file;
    // The extra 1000 bytes give room for the last frame and noise that carry the size past the
    // target, so that overshoot need not reallocate.
    file.reserve(kBinarySize + 1000);
    while (file.size() < kBinarySize) {
        // About one piece in three is an almanac frame, with PRN 1..32 from random() % 32 + 1 and
        // week 2300.
        if (random() % 3 == 0) {
            const auto prn = static_cast<std::uint8_t>(random() % 32 + 1);
            Append(file, QrntTestEncoder::EncodeAlmanacFrame(prn, 2300, RandomWords(random)));
        } else {
            // Bodies are 20..119 bytes of any value, 0xFD..0xFF included; the index random() % 8
            // picks one of the eight letters and never the string's terminator.
            Bytes body(random() % 100 + 20);
            for (std::uint8_t& byte : body)
                byte = static_cast<std::uint8_t>(random());
            Append(file, QrntTestEncoder::EncodeFrame(kOtherTypes[random() % 8], body));
        }
        // Zero to three noise bytes follow each frame, kept in 0..0xFC by the modulus.
        for (std::uint32_t noise = random() % 4; noise > 0; --noise)
            file.push_back(static_cast<std::uint8_t>(random() % 0xFD));
    }
    return file;
}

// Almanac records of both layouts among records of other kinds, one per line.
std::string AsciiFile(std::mt19937& random)
{
    std::string file;
    file.reserve(kAsciiSize + 1000);
    while (file.size() < kAsciiSize) {
        const unsigned prn = random() % 32 + 1;
        // Cases 0 and 1 each take a quarter of the records: a fixed-column record ending in '%' or
        // '#' at random, and a line record. Cases 2 and 3 share the default: a framed "E!POS"
        // record of three random numbers that holds no almanac.
        switch (random() % 4) {
        case 0:
            file += QrntTestEncoder::EncodeFixedColumnRecord(prn, 2300, RandomWords(random),
                                                             random() % 2 ? '%' : '#');
            break;
        case 1:
            file += QrntTestEncoder::EncodeLineRecord(prn, 2300, RandomWords(random));
            break;
        default:
            file += std::string{QrntTestEncoder::kStx} + "01 E!POS\r\n" + std::to_string(random()) + "," +
                    std::to_string(random()) + "," + std::to_string(random()) + "\r\n" +
                    QrntTestEncoder::kEtx;
            break;
        }
        file += "\r\n";
    }
    return file;
}

// A real SEM text with its satellite blocks repeated: one header, then satellites only.
std::string SemText()
{
    const std::string real = BenchDataBytes("almanacs/sem-week0269-2024-06-03.txt");
    // headerEnd lands just past the first blank line, so the header keeps it and the repeated part
    // starts at the first satellite block.
    const std::size_t headerEnd = real.find("\r\n\r\n") + 4;
    const std::string satellites = real.substr(headerEnd);
    std::string text = real.substr(0, headerEnd);
    // Only whole copies are appended, so the text ends on a block boundary; RunImport still
    // expects just kRealFileSatellites however many copies there are.
    while (text.size() < kTextSize)
        text += satellites;
    return text;
}

// The real YUMA text repeated: every block is a satellite.
std::string YumaText()
{
    const std::string real = BenchDataBytes("almanacs/yuma-week0149-2022-02-17.txt");
    std::string text;
    while (text.size() < kTextSize)
        text += real;
    return text;
}

// The files, written once under a private temporary folder and removed at exit.
class BenchFiles
{
  public:
    // The process id in the folder name keeps concurrent runs apart. One generator seeded with a
    // constant feeds the binary file first and then the ASCII file, so both are the same on every
    // run, and drawing them in another order would change their content.
    BenchFiles()
        : folder_(std::filesystem::temp_directory_path() / ("zelt-import-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder_);
        std::mt19937 random(20240601);
        const Bytes binary = BinaryFile(random);
        Write(BinaryPath(), reinterpret_cast<const char*>(binary.data()), binary.size());
        const std::string ascii = AsciiFile(random);
        Write(AsciiPath(), ascii.data(), ascii.size());
        const std::string sem = SemText();
        Write(SemPath(), sem.data(), sem.size());
        const std::string yuma = YumaText();
        Write(YumaPath(), yuma.data(), yuma.size());
    }
    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    ~BenchFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string BinaryPath() const { return (folder_ / "mixed.bin").string(); }
    std::string AsciiPath() const { return (folder_ / "mixed.raw").string(); }
    std::string SemPath() const { return (folder_ / "repeated.sem.txt").string(); }
    std::string YumaPath() const { return (folder_ / "repeated.yuma.txt").string(); }

  private:
    // Binary mode writes the "\r\n" line ends of the ASCII, SEM and YUMA texts without newline
    // translation.
    static void Write(const std::string& path, const char* bytes, std::size_t size)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes, static_cast<std::streamsize>(size));
    }

    std::filesystem::path folder_;
};

// Built on the first call, which each benchmark makes before RunImport starts its timed loop, so
// making the files is not timed; the static is destroyed at exit, which removes the folder.
const BenchFiles& Files()
{
    static const BenchFiles files;
    return files;
}

// The default count fits the generated files, whose PRNs are drawn from 1..32 over and over. Each
// iteration imports the whole file, and any result with another count stops the run with the
// import's error text. The bytes processed are the iterations times the size on disk.
void RunImport(benchmark::State& state, const std::string& path, ImportType type,
               int satellites = kSatelliteCount)
{
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
    SilentImportProgress progress;
    for (auto _ : state) {
        const ImportResult result = ImportAlmanacFile(path, type, WeekRolloverSettings{}, progress);
        if (result.count != satellites)
            StopBenchmarks(path + " did not give every PRN: " + result.errorText);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_ImportQrntBinary(benchmark::State& state)
{
    RunImport(state, Files().BinaryPath(), ImportType::QrntBinary);
}
BENCHMARK(BM_ImportQrntBinary)->Unit(benchmark::kMillisecond);

void BM_ImportQrntAscii(benchmark::State& state)
{
    RunImport(state, Files().AsciiPath(), ImportType::QrntAscii);
}
BENCHMARK(BM_ImportQrntAscii)->Unit(benchmark::kMillisecond);

void BM_ImportSem(benchmark::State& state)
{
    RunImport(state, Files().SemPath(), ImportType::Sem, kRealFileSatellites);
}
BENCHMARK(BM_ImportSem)->Unit(benchmark::kMillisecond);

void BM_ImportYuma(benchmark::State& state)
{
    RunImport(state, Files().YumaPath(), ImportType::Yuma, kRealFileSatellites);
}
BENCHMARK(BM_ImportYuma)->Unit(benchmark::kMillisecond);

} // namespace
