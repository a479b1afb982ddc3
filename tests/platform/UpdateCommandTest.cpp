// zeltplan --update and --source against a local server, with private data and settings folders.

#include "LocalWebServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace
{

const QString kTestData = QStringLiteral(ZELT_TEST_DATA);
const QString kSem = kTestData + "/almanacs/sem-week0269-2024-06-03.txt";
const QString kGalileo = kTestData + "/gnss/2023-06-09.xml";

struct RunResult {
    int status = -1;
    QString out;
    QString err;
};

class UpdateCommandTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(home_.path()).mkpath("XDG_CONFIG_HOME/QRNT"));
        ASSERT_TRUE(server_.Listening());
        server_.ServeFile("/current.al3", kSem);
        server_.ServeFile("/galileo.xml", kGalileo);
    }

    // Runs the program while the server answers: the test's event loop turns until it ends.
    RunResult Run(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "ZELTPLAN_HOME"})
            environment.insert(folder, home_.filePath(folder));
        environment.insert("XDG_RUNTIME_DIR", home_.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardInputFile(QProcess::nullDevice());
        QEventLoop loop;
        QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
        program.start(ZELTPLAN_EXE, arguments);
        loop.exec();
        RunResult result;
        if (program.state() != QProcess::NotRunning || program.exitStatus() != QProcess::NormalExit) {
            program.kill();
            program.waitForFinished();
            return result;
        }
        result.status = program.exitCode();
        result.out = QString::fromUtf8(program.readAllStandardOutput());
        result.err = QString::fromUtf8(program.readAllStandardError());
        return result;
    }

    // The settings' sources, as the Sources dialog writes them.
    void WriteSources(const std::vector<std::pair<QString, QString>>& sources)
    {
        QFile conf(home_.filePath("XDG_CONFIG_HOME/QRNT/Zeltplan.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray text = "[OrbitSources]\nCount=" + QByteArray::number(sources.size()) + "\n";
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            text += "Name" + n + "=" + sources[i].first.toUtf8() + "\nAddress" + n + "=" +
                    sources[i].second.toUtf8() + "\nSystems" + n + "=" +
                    (sources[i].second.endsWith(".xml") ? "E" : "G") + "\n";
        }
        conf.write(text);
    }

    std::map<QString, QByteArray> Store() const
    {
        std::map<QString, QByteArray> files;
        const QDir data(home_.filePath("ZELTPLAN_HOME/data"));
        for (const QString& name : data.entryList(QDir::Files)) {
            QFile file(data.filePath(name));
            file.open(QIODevice::ReadOnly);
            files[name] = file.readAll();
        }
        return files;
    }

    LocalWebServer& Server() { return server_; }

  private:
    static constexpr int kTimeoutMs = 60000;
    QTemporaryDir home_;
    LocalWebServer server_;
};

TEST_F(UpdateCommandTest, UpdateImportsTheSourcesOfTheSettingsAndExitsZero)
{
    // Before: the shipped almanac, called a sample in the output and on the error stream.
    const QStringList atTime = {"--text", "at-time", "--start", "2024-06-04 08:00", "--tz", "+00:00"};
    const RunResult sample = Run(atTime);
    EXPECT_EQ(sample.status, 0) << sample.err.toStdString();
    // The date is in the system's own short form.
    EXPECT_TRUE(
        QRegularExpression("\nWith the SAMPLE almanac of [^,]+, age 0\\.6 d;").match(sample.out).hasMatch())
        << sample.out.toStdString();
    EXPECT_EQ(sample.err, "zeltplan: predicting from the SAMPLE almanac shipped with the program; --update "
                          "downloads current data\n");

    WriteSources({{"SEM", Server().Url("/current.al3")}, {"Galileo", Server().Url("/galileo.xml")}});
    const RunResult run = Run({"--update"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_EQ(run.out, "imported SEM (" + Server().Url("/current.al3") + ")\nimported Galileo (" +
                           Server().Url("/galileo.xml") + ")\n");
    EXPECT_TRUE(Store().contains("almanac.dat"));
    EXPECT_TRUE(Store().contains("orbits.dat")) << "the Galileo almanac is stored beside the GPS one";

    // The systems named choose among the sources: Galileo alone fetches the XML alone.
    const RunResult galileo = Run({"--update", "E"});
    EXPECT_EQ(galileo.status, 0) << galileo.err.toStdString();
    EXPECT_EQ(galileo.out, "imported Galileo (" + Server().Url("/galileo.xml") + ")\n");

    // The data ages of what is stored now, no longer the sample: the SEM almanac of 2024-06-03 16:57,
    // and the Galileo almanac issued on 2023-06-09, 361 days before the epoch, which is warned of.
    const RunResult text = Run({"--text", "almanac", "--start", "2024-06-04 08:00", "--tz", "+00:00"});
    EXPECT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith("Data age: GPS 0.6 d, Galileo 361 d\r\n"))
        << text.out.left(80).toStdString();
    EXPECT_EQ(text.err, "zeltplan: WARNING : MORE THAN 60 DAYS BETWEEN ALMANAC & PREDICTION OF E\n");
}

// Systems that no source holds, or no source at all: nothing is fetched, and that is said.
TEST_F(UpdateCommandTest, AnUpdateWithNoSourceToFetchSaysSoAndExitsFive)
{
    WriteSources({{"SEM", Server().Url("/current.al3")}, {"Galileo", Server().Url("/galileo.xml")}});
    const RunResult qzss = Run({"--update", "J"});
    EXPECT_EQ(qzss.status, 5);
    EXPECT_EQ(qzss.out, QString());
    EXPECT_EQ(qzss.err, "zeltplan: --update: no source of the settings holds J (File > Sources in the window "
                        "sets them)\n");
    WriteSources({});
    const RunResult none = Run({"--update"});
    EXPECT_EQ(none.status, 5);
    EXPECT_EQ(none.err,
              "zeltplan: --update: no source of the settings holds any system (File > Sources in the "
              "window sets them)\n");
    EXPECT_TRUE(Store().empty());
}

TEST_F(UpdateCommandTest, AServerThatIsDownExitsFiveAndTheStoreStaysAsItWas)
{
    ASSERT_EQ(Run({"--source", Server().Url("/current.al3")}).status, 0);
    const auto before = Store();
    ASSERT_FALSE(before.empty());
    const QString address = Server().Url("/current.al3");
    Server().Close();
    WriteSources({{"SEM", address}});
    const RunResult run = Run({"--update"});
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, "zeltplan: SEM (" + address + "): no network: the server cannot be reached\n");
    EXPECT_EQ(Store(), before);
}

// A download is taken whole or not at all: a navigation file whose compressed data is cut (served
// whole, or by a server that announces the cut length) is refused with the reason, status 5, and the
// store stays as it was.
TEST_F(UpdateCommandTest, ACutDownloadIsRefusedAndTheStoreStaysAsItWas)
{
    ASSERT_EQ(Run({"--source", Server().Url("/current.al3")}).status, 0);
    const auto before = Store();
    QFile merged(kTestData + "/gnss/BRDC00IGS_R_20230010000_01D_MN.rnx.gz");
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    Server().Serve("/cut.rnx.gz", WebReply::kFile, merged.read(300'000));
    const QString address = Server().Url("/cut.rnx.gz");
    const RunResult run = Run({"--source", address});
    EXPECT_EQ(run.status, 5) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(run.err, "zeltplan: cut.rnx.gz (" + address +
                           "): the download broke off before its end (the file is cut short, nothing of it "
                           "was imported)\n");
    EXPECT_EQ(Store(), before);
}

TEST_F(UpdateCommandTest, SourceTakesHttpAndFileAddresses)
{
    const RunResult http =
        Run({"--source", Server().Url("/current.al3"), "--source", Server().Url("/none.al3")});
    EXPECT_EQ(http.status, 5);
    EXPECT_EQ(http.out, "imported current.al3 (" + Server().Url("/current.al3") + ")\n");
    EXPECT_EQ(http.err, "zeltplan: none.al3 (" + Server().Url("/none.al3") + "): not found on the server\n");

    const QString file = "file://" + kGalileo;
    const RunResult local = Run({"--source", file});
    EXPECT_EQ(local.status, 0) << local.err.toStdString();
    EXPECT_EQ(local.out, "imported 2023-06-09.xml (" + file + ")\n");

    // The program trusts the system's authorities alone: the test's own certificate is refused.
    QTemporaryDir folder;
    const auto certificate = MakeTestCertificate(folder.path());
    ASSERT_TRUE(certificate);
    LocalWebServer https(certificate);
    https.ServeFile("/current.al3", kSem);
    const RunResult untrusted = Run({"--source", https.Url("/current.al3")});
    EXPECT_EQ(untrusted.status, 5) << untrusted.err.toStdString();
    EXPECT_EQ(untrusted.err, "zeltplan: current.al3 (" + https.Url("/current.al3") +
                                 "): the server's certificate is not trusted\n");

    const RunResult ftp = Run({"--source", "ftp://127.0.0.1/current.al3"});
    EXPECT_EQ(ftp.status, 2);
    EXPECT_EQ(ftp.err, "zeltplan: --source: expected an http://, https:// or file:// address\n");
}

} // namespace
