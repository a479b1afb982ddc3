// Runs the built program with --render and --report, with private data and settings folders.

#include "CanvasDrawing.h"

#include "views/ViewTable.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <string>

namespace
{

// An epoch the day after the shipped almanac's, so that no old-almanac warning joins the output.
const QStringList kPrediction = {"--start", "2024-06-04 08:00", "--tz", "+00:00"};

// status stays -1 when the run timed out or crashed, so any check on the exit code then fails.
struct RunResult {
    int status = -1;
    std::string err;
};

class RenderCommandTest : public ::testing::Test
{
  protected:
    // Starts the built program with the fixed prediction options ahead of the test's own, points
    // each home and configuration folder at a subfolder of home_ so no real user data or settings
    // are touched, and waits up to kTimeoutMs. Standard input is the null device so the program
    // can never wait on it.
    RunResult Run(const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* folder : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "ZELTPLAN_HOME"})
            environment.insert(folder, home_.filePath(folder));
        environment.insert("XDG_RUNTIME_DIR", home_.path());
        // A platform chosen for the test runner is not passed on to the program.
        environment.remove("QT_QPA_PLATFORM");

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(ZELTPLAN_EXE, kPrediction + arguments);
        RunResult result;
        // Standard error is read only after a normal exit.
        if (!program.waitForFinished(kTimeoutMs) || program.exitStatus() != QProcess::NormalExit)
            return result;
        result.status = program.exitCode();
        result.err = program.readAllStandardError().toStdString();
        return result;
    }

    // Outputs go into the same temporary folder, which is removed with the fixture.
    QString Output(const char* name) const { return home_.filePath(name); }

  private:
    static constexpr int kTimeoutMs = 60000;
    QTemporaryDir home_;
};

// An error is one line naming the option.
void ExpectOneLineAbout(const std::string& err, const std::string& option)
{
    // rfind from position 0 is a starts-with check: the text must begin with the program name and
    // the option.
    EXPECT_EQ(err.rfind("zeltplan: " + option + ": ", 0), 0u) << err;
    // The only newline must be the last character, so the error is a single line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

TEST_F(RenderCommandTest, RendersTheScheduleViewToAPng)
{
    const RunResult run = Run({"--render", "schedule", "--out", Output("schedule.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(Output("schedule.png"), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1754, 1240)); // 297 x 210 mm at 150 dpi
    // InkBounds must find something drawn, so the page is not blank.
    EXPECT_FALSE(InkBounds(image).isEmpty());
}

TEST_F(RenderCommandTest, TheSizeOptionSetsThePage)
{
    const RunResult run = Run({"--render", "at-time", "--out", Output("at-time.svg"), "--size", "160x100"});
    ASSERT_EQ(run.status, 0) << run.err;
    QFile svg(Output("at-time.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains(R"(width="160mm" height="100mm")"));
}

TEST_F(RenderCommandTest, TheReportIsOnePdf)
{
    const RunResult run = Run({"--report", Output("report.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    QFile pdf(Output("report.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Nine views, the almanac on several sheets.
    const QRegularExpressionMatch count =
        QRegularExpression(R"(/Count (\d+))").match(QString::fromLatin1(bytes));
    ASSERT_TRUE(count.hasMatch());
    // More pages than views means the almanac did span several sheets.
    EXPECT_GT(count.captured(1).toInt(), kViewIndexCount);
}

// Qt's PDF engine JPEG-encodes images unless told otherwise, and its JPEG path has crashed under
// some font sets; the marker must go in losslessly.
TEST_F(RenderCommandTest, ThePolarViewsPdfHoldsNoJpeg)
{
    const RunResult run = Run({"--render", "polar", "--out", Output("polar.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    QFile pdf(Output("polar.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the marker image is missing";
    // DCTDecode is the PDF filter for JPEG data, so its absence means the image went in without
    // JPEG encoding.
    EXPECT_FALSE(bytes.contains("/DCTDecode"));
}

TEST_F(RenderCommandTest, AnotherExtensionIsAnUnusableOption)
{
    const RunResult run = Run({"--render", "schedule", "--out", Output("schedule.gif")});
    // Status 2 marks an unusable option, and no output file may be left behind.
    EXPECT_EQ(run.status, 2);
    ExpectOneLineAbout(run.err, "--out");
    EXPECT_FALSE(QFile::exists(Output("schedule.gif")));

    const RunResult report = Run({"--report", Output("report.png")});
    EXPECT_EQ(report.status, 2);
    ExpectOneLineAbout(report.err, "--report");
}

TEST_F(RenderCommandTest, AFileThatCannotBeWrittenIsReportedInOneLine)
{
    // Status 4: the output could not be written, with the system's reason.
    const RunResult run = Run({"--render", "schedule", "--out", Output("missing/schedule.pdf")});
    EXPECT_EQ(run.status, 4);
    ExpectOneLineAbout(run.err, "--out");
    // The output folder does not exist, so the system's text for ENOENT must appear in the
    // message.
    EXPECT_NE(run.err.find(std::strerror(ENOENT)), std::string::npos) << run.err;

    const RunResult report = Run({"--report", Output("missing/report.pdf")});
    EXPECT_EQ(report.status, 4);
    ExpectOneLineAbout(report.err, "--report");
}

} // namespace
