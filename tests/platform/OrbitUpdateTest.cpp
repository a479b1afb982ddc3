// Update Orbits against a local HTTP and HTTPS server serving the real files of the shared data:
// every way a download can fail gives its reason and leaves the store files byte for byte as they
// were; a good download goes through the ordinary import.

#include "../document/DocumentFixture.h"
#include "LocalWebServer.h"

#include "almanac/SilentImportProgress.h"
#include "document/DataFolder.h"
#include "engine/AlmanacAge.h"
#include "platform/OrbitUpdate.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const QString kTestData = QStringLiteral(ZELT_TEST_DATA);
const QString kStoredSem = kTestData + "/almanacs/sem-week0238-2023-10-29.txt";
const QString kNewSem = kTestData + "/almanacs/sem-week0269-2024-06-03.txt";
const QString kMergedNav = kTestData + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz";
constexpr SystemSelection kGps = {true, false, false, false, false, false};

using StoreBytes = std::map<std::string, std::string>;

// Every file of the data folder with its bytes.
StoreBytes ReadStore(const std::string& folder)
{
    StoreBytes files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().string()] = bytes.str();
    }
    return files;
}

class OrbitUpdateTest : public DocumentTest
{
  protected:
    void SetUp() override
    {
        // The store holds the October 2023 almanac before every update.
        CZeltDoc& doc = MakeDocument();
        doc_ = &doc;
        SilentImportProgress progress;
        std::string error;
        ASSERT_TRUE(doc.OnOpenDocument(kStoredSem.toStdString(), ImportType::Sem, progress, error)) << error;
        before_ = ReadStore(DataFolder());
        ASSERT_FALSE(before_.empty());
        settings.stallTimeout = 300ms;
        settings.sourceTimeout = 20s;
        settings.maxBytes = std::int64_t{4} * 1024 * 1024;
    }

    CZeltDoc& Doc() { return *doc_; }

    struct Result {
        std::vector<SourceOutcome> outcomes;
        bool cancelled = false;
        bool ended = false;
    };

    // Runs an update to its end; `onProgress` may act on the progress reports (Cancel).
    Result Update(const std::vector<OrbitSource>& sources, CalendarDate today = {2024, 6, 4},
                  const std::function<void(OrbitUpdate&, const UpdateProgress&)>& onProgress = nullptr)
    {
        OrbitUpdate update(Doc(), settings);
        Result result;
        QEventLoop loop;
        QTimer::singleShot(30s, &loop, &QEventLoop::quit);
        update.Start(
            sources, today,
            [&](const UpdateProgress& progress) {
                if (onProgress)
                    onProgress(update, progress);
            },
            [&](const std::vector<SourceOutcome>& outcomes, bool cancelled) {
                result = {outcomes, cancelled, true};
                loop.quit();
            });
        loop.exec();
        return result;
    }

    void ExpectStoreUnchanged() const { EXPECT_EQ(ReadStore(DataFolder()), before_); }
    const StoreBytes& StoreBefore() const { return before_; }

    DownloadSettings settings;

  private:
    CZeltDoc* doc_ = nullptr;
    StoreBytes before_;
};

TEST_F(OrbitUpdateTest, AGoodDownloadOverHttpsImportsThroughTheOrdinaryImport)
{
    QTemporaryDir folder;
    const auto certificate = MakeTestCertificate(folder.path());
    ASSERT_TRUE(certificate) << "the openssl command makes the test's certificate";
    LocalWebServer server(certificate);
    ASSERT_TRUE(server.Listening());
    server.ServeFile("/current.al3", kNewSem);
    settings.extraCaCertificates = {certificate->certificate};

    const Result result = Update({{"SEM", server.Url("/current.al3").toStdString(), kGps, 0}});
    ASSERT_TRUE(result.ended);
    EXPECT_FALSE(result.cancelled);
    ASSERT_EQ(result.outcomes.size(), 1u);
    EXPECT_TRUE(result.outcomes[0].Imported()) << result.outcomes[0].FailureLine();
    EXPECT_EQ(LatestAlmanacDay(Doc().Engine().Almanacs()), DateToDayNumber(2024, 6, 3));
    EXPECT_NE(ReadStore(DataFolder()), StoreBefore()) << "the new almanac is stored";
    // A second document reads from the store what the first imported.
    auto again = std::make_unique<CZeltDoc>(DocumentServices{profile, ui, locale, clock, DataFolder()});
    again->OnNewDocument();
    EXPECT_EQ(LatestAlmanacDay(again->Engine().Almanacs()), DateToDayNumber(2024, 6, 3));
}

// Each way of failing, with the reason the user reads; the store and the document stay as they were.
TEST_F(OrbitUpdateTest, EachFailureSaysWhyAndLeavesTheStoreAsItWas)
{
    QTemporaryDir folder;
    const auto certificate = MakeTestCertificate(folder.path());
    ASSERT_TRUE(certificate);
    LocalWebServer http;
    LocalWebServer https(certificate);
    QFile sem(kNewSem);
    ASSERT_TRUE(sem.open(QIODevice::ReadOnly));
    const QByteArray semBytes = sem.readAll();
    http.Serve("/truncated.al3", WebReply::kTruncated, semBytes);
    // Served whole but cut, as by a server that announces the length of what it has: three of the
    // almanacs the SEM header announces, and a Galileo almanac that stops inside its root element.
    qsizetype afterThird = 0;
    for (int blank = 0; blank < 4; ++blank) { // the blank lines after the header and three records
        afterThird = semBytes.indexOf("\r\n\r\n", afterThird) + 4;
        ASSERT_GT(afterThird, 3);
    }
    http.Serve("/three.al3", WebReply::kFile, semBytes.left(afterThird));
    QFile galileo(kTestData + "/gnss/2023-06-09.xml");
    ASSERT_TRUE(galileo.open(QIODevice::ReadOnly));
    const QByteArray galileoBytes = galileo.readAll();
    http.Serve("/cut.xml", WebReply::kFile, galileoBytes.left(galileoBytes.lastIndexOf("</svAlmanac>")));
    // A navigation header alone: the import's reason names the address, not the deleted download.
    QFile navigation(kTestData + "/gnss/brdc0010.22n");
    ASSERT_TRUE(navigation.open(QIODevice::ReadOnly));
    const QByteArray navigationBytes = navigation.readAll();
    http.Serve(
        "/header.22n", WebReply::kFile,
        navigationBytes.left(navigationBytes.indexOf('\n', navigationBytes.indexOf("END OF HEADER")) + 1));
    const std::string headerReason = "not an almanac or orbit file (" +
                                     http.Url("/header.22n").toStdString() +
                                     ": The file holds no ephemerides.)";
    http.Serve("/stalled.al3", WebReply::kStall, semBytes);
    http.Serve("/endless.al3", WebReply::kEndless);
    http.Serve("/loop.al3", WebReply::kRedirectLoop);
    http.Serve("/broken.al3", WebReply::kBrokenStatus, semBytes);
    http.Serve("/page.html", WebReply::kFile,
               "<!DOCTYPE html>\n<html><head><title>GPS almanacs</title></head>\n<body><p>The almanac has "
               "moved.</p></body></html>\n");
    https.Serve("/current.al3", WebReply::kFile, semBytes);
    LocalWebServer closed;
    const QString refused = closed.Url("/current.al3");
    closed.Close();
    settings.maxBytes = std::int64_t{256} * 1024;
    // A FIFO with no writer: opened for reading as Qt opens a file, it would block forever.
    const QString fifo = folder.filePath("almanac.fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = folder.filePath("big.al3");
    QFile bigFile(big);
    ASSERT_TRUE(bigFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(bigFile.resize(settings.maxBytes + 1));
    bigFile.close();

    struct Row {
        QString address;
        DownloadFailure failure;
        const char* reason;
    };
    for (const Row& row : {
             Row{http.Url("/missing.al3"), DownloadFailure::kNotFound, "not found on the server"},
             Row{http.Url("/truncated.al3"), DownloadFailure::kTruncated,
                 "the download broke off before its end"},
             Row{http.Url("/three.al3"), DownloadFailure::kTruncated,
                 "the download broke off before its end (the file is cut short, nothing of it was imported)"},
             Row{http.Url("/cut.xml"), DownloadFailure::kTruncated,
                 "the download broke off before its end (the file is cut short, nothing of it was imported)"},
             Row{http.Url("/header.22n"), DownloadFailure::kNotOrbitData, headerReason.c_str()},
             Row{http.Url("/stalled.al3"), DownloadFailure::kTimedOut,
                 "timed out: the server stopped sending"},
             Row{http.Url("/endless.al3"), DownloadFailure::kTooLarge, "too large for an orbit file"},
             Row{http.Url("/loop.al3"), DownloadFailure::kTooManyRedirects, "too many redirections"},
             // The server was reached: its answer is what failed.
             Row{http.Url("/broken.al3"), DownloadFailure::kServerError,
                 "the server refused the file (it closed the connection without an HTTP answer)"},
             Row{http.Url("/page.html"), DownloadFailure::kNotOrbitData, "not an almanac or orbit file"},
             // The test's own certificate, which this download was not told to trust.
             Row{https.Url("/current.al3"), DownloadFailure::kUntrusted,
                 "the server's certificate is not trusted"},
             Row{refused, DownloadFailure::kNoNetwork, "no network: the server cannot be reached"},
             Row{QStringLiteral("ftp://127.0.0.1/current.al3"), DownloadFailure::kUnsupported,
                 "not an http, https or file address"},
             Row{QUrl::fromLocalFile(fifo).toString(), DownloadFailure::kUnreadableFile,
                 "not a regular file that can be read"},
             Row{QUrl::fromLocalFile(folder.filePath("missing.al3")).toString(),
                 DownloadFailure::kUnreadableFile, "not a regular file that can be read ("},
             Row{QUrl::fromLocalFile(folder.path()).toString(), DownloadFailure::kUnreadableFile,
                 "not a regular file that can be read ("},
             Row{QUrl::fromLocalFile(big).toString(), DownloadFailure::kTooLarge,
                 "too large for an orbit file"},
         }) {
        SCOPED_TRACE(row.address.toStdString());
        const std::string caption = Doc().OptionsCaption();
        const Result result = Update({{"Test source", row.address.toStdString(), kGps, 0}});
        ASSERT_TRUE(result.ended);
        ASSERT_EQ(result.outcomes.size(), 1u);
        const SourceOutcome& outcome = result.outcomes[0];
        EXPECT_EQ(outcome.failure, row.failure);
        const std::string line = outcome.FailureLine();
        EXPECT_EQ(line.rfind("Test source (" + row.address.toStdString() + "): " + row.reason, 0), 0u)
            << line;
        ExpectStoreUnchanged();
        EXPECT_EQ(Doc().OptionsCaption(), caption);
    }
}

// A server that still sends when the time a source is given runs out is said to be slow, not to
// have stopped sending.
TEST_F(OrbitUpdateTest, AServerStillSendingWhenItsTimeRunsOutIsSaidToBeSlow)
{
    LocalWebServer http;
    http.Serve("/endless.al3", WebReply::kEndless);
    settings.sourceTimeout = 150ms;
    settings.maxBytes = std::int64_t{256} * 1024 * 1024;
    const Result result = Update({{"Slow", http.Url("/endless.al3").toStdString(), kGps, 0}});
    ASSERT_TRUE(result.ended);
    ASSERT_EQ(result.outcomes.size(), 1u);
    EXPECT_EQ(result.outcomes[0].failure, DownloadFailure::kTooSlow);
    EXPECT_EQ(result.outcomes[0].FailureLine(),
              "Slow (" + http.Url("/endless.al3").toStdString() +
                  "): timed out: the server was still sending when the time for a source ran out");
    ExpectStoreUnchanged();
}

// A download the data folder cannot take is said to be that, not a file that is no almanac; the
// document keeps planning from what is stored.
TEST_F(OrbitUpdateTest, ADownloadTheStoreCannotTakeSaysSo)
{
    LocalWebServer server;
    ASSERT_TRUE(server.Listening());
    server.ServeFile("/current.al3", kNewSem);
    const GpsAlmanacSet before = Doc().Engine().Almanacs();
    // The orbit store's name taken by a folder: the almanac store is written, then put back.
    fs::create_directories(OrbitStorePath(DataFolder()));

    const Result result = Update({{"SEM", server.Url("/current.al3").toStdString(), kGps, 0}});
    ASSERT_EQ(result.outcomes.size(), 1u);
    EXPECT_EQ(result.outcomes[0].failure, DownloadFailure::kNotStored) << result.outcomes[0].FailureLine();
    EXPECT_NE(result.outcomes[0].FailureLine().find("could not be stored"), std::string::npos);
    EXPECT_EQ(Doc().Engine().Almanacs(), before);
    const std::string almanac = AlmanacStorePath(DataFolder());
    EXPECT_EQ(ReadStore(DataFolder()).at(almanac), StoreBefore().at(almanac))
        << "the almanac store is put back";
}

TEST_F(OrbitUpdateTest, OfTwoSourcesTheOneThatWorksIsImported)
{
    LocalWebServer server;
    server.ServeFile("/BRDC.rnx.gz", kMergedNav);
    const Result result = Update({{"Missing", server.Url("/gone.al3").toStdString(), kGps, 0},
                                  {"Merged", server.Url("/BRDC.rnx.gz").toStdString(), kAllSystems, 0}});
    ASSERT_EQ(result.outcomes.size(), 2u);
    EXPECT_EQ(result.outcomes[0].failure, DownloadFailure::kNotFound);
    EXPECT_TRUE(result.outcomes[1].Imported()) << result.outcomes[1].FailureLine();
    for (const GnssSystem system : {GnssSystem::Gps, GnssSystem::Galileo, GnssSystem::BeiDou})
        EXPECT_GT(Doc().Engine().DataOfSystem(system).satellites, 20) << SystemName(system);
}

// A daily file named by its date: today's first, then the days before as far as the source allows.
TEST_F(OrbitUpdateTest, ADatedAddressFallsBackToTheDayBefore)
{
    LocalWebServer server;
    // 2024-06-03 is day 155; the test's today, 2024-06-04, is day 156 and not out yet.
    server.ServeFile("/2024/155/BRDC00IGS_R_20241550000_01D_MN.rnx.gz", kMergedNav);
    const std::string pattern =
        server.Url("/{YYYY}/{DDD}/BRDC00IGS_R_{YYYY}{DDD}0000_01D_MN.rnx.gz").toStdString();

    const Result fallback = Update({{"IGS", pattern, kAllSystems, 1}});
    ASSERT_EQ(fallback.outcomes.size(), 1u);
    EXPECT_TRUE(fallback.outcomes[0].Imported()) << fallback.outcomes[0].FailureLine();
    EXPECT_EQ(server.Requests(), (QStringList{"/2024/156/BRDC00IGS_R_20241560000_01D_MN.rnx.gz",
                                              "/2024/155/BRDC00IGS_R_20241550000_01D_MN.rnx.gz"}));

    const Result todayOnly = Update({{"IGS", pattern, kAllSystems, 0}});
    ASSERT_EQ(todayOnly.outcomes.size(), 1u);
    EXPECT_EQ(todayOnly.outcomes[0].failure, DownloadFailure::kNotFound);
    EXPECT_EQ(todayOnly.outcomes[0].address,
              server.Url("/2024/156/BRDC00IGS_R_20241560000_01D_MN.rnx.gz").toStdString());
}

// A download folder that a killed run left behind is removed by the next update; one that another
// run may be importing from just now is left alone.
TEST_F(OrbitUpdateTest, DownloadFoldersLeftBehindAreRemovedByTheNextUpdate)
{
    const auto folderName = [] {
        QString name = QStringLiteral("Zeltplan-download-");
        for (int i = 0; i < 6; ++i)
            name += QChar('a' + static_cast<char>(QRandomGenerator::global()->bounded(26)));
        return QDir::temp().filePath(name);
    };
    const QString leftBehind = folderName();
    const QString current = folderName();
    for (const QString& folder : {leftBehind, current}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + "/current.al3");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    fs::last_write_time(leftBehind.toStdString(), fs::file_time_type::clock::now() - std::chrono::hours(48));

    Update({{"Missing",
             QUrl::fromLocalFile(QDir::temp().filePath("no-such-almanac.al3")).toString().toStdString(), kGps,
             0}});
    EXPECT_FALSE(QFileInfo::exists(leftBehind));
    EXPECT_TRUE(QFileInfo::exists(current + "/current.al3"));
    QDir(current).removeRecursively();
}

// Cancel while the second file downloads: the first, complete, is not imported either.
TEST_F(OrbitUpdateTest, CancelMidDownloadImportsNothing)
{
    LocalWebServer server;
    server.ServeFile("/current.al3", kNewSem);
    QFile nav(kMergedNav);
    ASSERT_TRUE(nav.open(QIODevice::ReadOnly));
    server.Serve("/slow.rnx.gz", WebReply::kStall, nav.readAll());
    settings.stallTimeout = 20s;
    const std::string caption = Doc().OptionsCaption();
    const auto started = std::chrono::steady_clock::now();
    const Result result = Update({{"SEM", server.Url("/current.al3").toStdString(), kGps, 0},
                                  {"Merged", server.Url("/slow.rnx.gz").toStdString(), kAllSystems, 0}},
                                 {2024, 6, 4}, [](OrbitUpdate& update, const UpdateProgress& progress) {
                                     if (progress.file == 1 && progress.received > 0)
                                         update.Cancel();
                                 });
    ASSERT_TRUE(result.ended);
    EXPECT_TRUE(result.cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "Cancel does not wait for the server";
    ExpectStoreUnchanged();
    EXPECT_EQ(Doc().OptionsCaption(), caption);
}

} // namespace
