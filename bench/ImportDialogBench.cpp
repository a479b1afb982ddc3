// Imports a 50 MB QRNT binary file with nobody watching and behind the progress dialog, to show what
// the dialog's event handling costs on top of the reader.
#include "../tests/almanac/QrntTestEncoder.h"
#include "almanac/AlmanacImport.h"
#include "almanac/SilentImportProgress.h"
#include "app/ImportProgressDlg.h"

#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

constexpr std::size_t kFileSize = 50 * 1000 * 1000;

// Almanac frames among longer frames of another type, as a receiver's log holds them.
void WriteBinaryFile(const std::string& path)
{
    std::mt19937 random(20241212);
    QrntTestEncoder::Bytes file;
    file.reserve(kFileSize + 1000);
    while (file.size() < kFileSize) {
        AlmanacWords words;
        for (std::uint32_t& word : words)
            word = random() & 0xFFFFFFu;
        QrntTestEncoder::Append(file, QrntTestEncoder::EncodeAlmanacFrame(
                                          static_cast<std::uint8_t>(random() % 32 + 1), 2300, words));
        QrntTestEncoder::Bytes body(random() % 200 + 20);
        for (std::uint8_t& byte : body)
            byte = static_cast<std::uint8_t>(random() % 0xFD);
        QrntTestEncoder::Append(file, QrntTestEncoder::EncodeFrame('E', body));
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// The file, made once and removed at exit.
struct Bench {
    Bench() { WriteBinaryFile(Path()); }
    std::string Path() const { return folder.filePath(QStringLiteral("frames.bin")).toStdString(); }

    QTemporaryDir folder;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

void RunImport(benchmark::State& state, ImportProgress& progress)
{
    const std::string path = Shared().Path();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ImportAlmanacFile(path, ImportType::QrntBinary, WeekRolloverSettings{}, progress));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_ImportWithoutDialog(benchmark::State& state)
{
    Shared();
    SilentImportProgress progress;
    RunImport(state, progress);
}
BENCHMARK(BM_ImportWithoutDialog)->Unit(benchmark::kMillisecond);

void BM_ImportBehindDialog(benchmark::State& state)
{
    Shared();
    QWidget owner;
    owner.show();
    CImportProgressDlg progress(&owner);
    RunImport(state, progress);
}
BENCHMARK(BM_ImportBehindDialog)->Unit(benchmark::kMillisecond);

} // namespace
