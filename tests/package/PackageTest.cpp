// Makes the Debian package, unpacks it into a temporary root as an installation would lay it out and
// checks what a desktop and a user see of it: the files, their validators, and the unpacked program.

#include "document/SiteFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace
{

constexpr const char* kAppId = "com.qrnt.Zeltplan";
constexpr int kTimeoutMs = 300000;
// An unprivileged account, for the checks that a folder cannot be written: root writes anywhere.
constexpr const char* kNobodyId = "65534";
constexpr const char* kTestAlmanacs = ZELT_TEST_DATA "/almanacs/";
constexpr const char* kTestOrbits = ZELT_TEST_DATA "/gnss/";
// How long a window may take to import a file it was started or handed over with.
constexpr int kImportTimeoutMs = 60000;

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

Result RunTool(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, program + " did not finish: " + process.errorString()};
    }
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

std::string Describe(const Result& result)
{
    return "exit " + std::to_string(result.exitCode) + "\n" + result.out.toStdString() +
           result.err.toStdString();
}

bool HasTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every file and folder below `root`, to see that a run left it as it was.
std::set<QString> Listing(const QString& root)
{
    std::set<QString> paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.insert(it.next());
    return paths;
}

bool WriteSite(const QString& dataFolder, const std::string& name)
{
    if (!QDir().mkpath(dataFolder + "/data"))
        return false;
    SiteRecord site;
    site.name = name;
    site.latitude = 0.8;
    site.longitude = 0.2;
    site.altitude = 500;
    const QString path = dataFolder + "/data/site.dat";
    // Readable by the unprivileged runs too.
    return WriteSiteFile(path.toStdString(), site) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
}

class Package : public testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        temp_ = std::make_unique<QTemporaryDir>();
        // The unprivileged runs must reach the unpacked program.
        QFile::setPermissions(temp_->path(), QFile::permissions(temp_->path()) | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        // Packs what this build made; a Ninja tree has no pre-install step, so nothing is rebuilt.
        const Result pack = RunTool(ZELT_CPACK, {"-G", "DEB", "--config", ZELT_CPACK_CONFIG, "-B",
                                                 Path("pack"), "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=gzip"});
        const QStringList debs = QDir(Path("pack")).entryList({"*.deb"}, QDir::Files);
        if (pack.exitCode != 0 || debs.size() != 1) {
            setUpError_ = "cpack: " + Describe(pack);
            return;
        }
        deb_ = Path("pack/" + debs.front());
        const Result unpack = RunTool("dpkg-deb", {"-x", deb_, Path("root")});
        if (unpack.exitCode != 0)
            setUpError_ = "dpkg-deb -x: " + Describe(unpack);
    }
    static void TearDownTestSuite() { temp_.reset(); }

    void SetUp() override { ASSERT_TRUE(setUpError_.empty()) << setUpError_; }

    static QString Path(const QString& relative) { return temp_->filePath(relative); }
    static QString Prefix() { return Path("root/usr"); }
    static QString Program() { return Prefix() + "/bin/zeltplan"; }

    // A temporary folder that the program, run unprivileged when the tests run as root, can use.
    static QString SharedFolder(const QString& relative)
    {
        const QString path = Path(relative);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
        return path;
    }

    // The unpacked program under a clean environment: no ZELTPLAN_HOME unless `home` is given, the
    // user's folders in `user`.
    static Result RunProgram(const QStringList& arguments, const QString& user, const QString& home = {})
    {
        return RunAsUser(Program(), arguments, user, home);
    }

    // `program` as an ordinary user would start it: unprivileged when the tests run as root.
    static Result RunAsUser(const QString& program, const QStringList& arguments, const QString& user,
                            const QString& home = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("ZELTPLAN_HOME");
        if (!home.isEmpty())
            environment.insert("ZELTPLAN_HOME", home);
        environment.insert("HOME", user);
        environment.insert("XDG_DATA_HOME", user + "/share");
        environment.insert("XDG_CONFIG_HOME", user + "/config");
        environment.remove("XDG_RUNTIME_DIR");
        if (geteuid() != 0)
            return RunTool(program, arguments, environment);
        return RunTool("setpriv",
                       QStringList{"--reuid", kNobodyId, "--regid", kNobodyId, "--clear-groups", program} +
                           arguments,
                       environment);
    }

    static inline std::unique_ptr<QTemporaryDir> temp_;
    static inline std::string setUpError_;
    static inline QString deb_;
};

TEST_F(Package, DescribesItselfAsTheProgramsDebianPackage)
{
    const Result fields =
        RunTool("dpkg-deb", {"-f", deb_, "Package", "Version", "Section", "Depends", "Homepage"});
    ASSERT_EQ(fields.exitCode, 0) << Describe(fields);
    EXPECT_TRUE(fields.out.contains("Package: zeltplan\n")) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains(QString("Version: ") + ZELT_VERSION + "\n")) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains("Section: science\n")) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains("Homepage: https://www.qrnt.com/zeltplan\n")) << fields.out.toStdString();
    // The libraries the program loads, found by the package tools or named by hand.
    EXPECT_TRUE(fields.out.contains("libqt6widgets6")) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains("libqt6svg6")) << fields.out.toStdString();
}

TEST_F(Package, InstallsTheProgramItsDesktopFilesManualCompletionsAndDocuments)
{
    const QString id = kAppId;
    QStringList files = {"bin/zeltplan",
                         "share/applications/" + id + ".desktop",
                         "share/metainfo/" + id + ".metainfo.xml",
                         "share/mime/packages/" + id + ".xml",
                         "share/icons/hicolor/scalable/apps/" + id + ".svg",
                         "share/man/man1/zeltplan.1.gz",
                         "share/bash-completion/completions/zeltplan",
                         "share/zsh/vendor-completions/_zeltplan",
                         "share/doc/zeltplan/copyright",
                         "share/doc/zeltplan/changelog.gz"};
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        files << QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(Prefix() + "/" + file).isFile()) << file.toStdString();
    EXPECT_TRUE(QFileInfo(Program()).isExecutable());

    // One version everywhere: the package's, the newest release's and the changelog's.
    const QString metainfo = ReadText(Prefix() + "/share/metainfo/" + id + ".metainfo.xml");
    const QRegularExpression release("<release version=\"([^\"]+)\" date=\"(\\d{4}-\\d\\d-\\d\\d)\"");
    EXPECT_EQ(release.match(metainfo).captured(1), ZELT_VERSION) << metainfo.toStdString();
    EXPECT_TRUE(QRegularExpression("<lang percentage=\"\\d+\">fr</lang>").match(metainfo).hasMatch())
        << metainfo.toStdString();
    const Result changelog = RunTool("gzip", {"-dc", Prefix() + "/share/doc/zeltplan/changelog.gz"});
    EXPECT_TRUE(
        changelog.out.startsWith(QString("zeltplan (") + ZELT_VERSION + ") unstable; urgency=medium\n"))
        << Describe(changelog);
    EXPECT_TRUE(
        ReadText(Prefix() + "/share/doc/zeltplan/copyright")
            .startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    const Result manual = RunTool("gzip", {"-dc", Prefix() + "/share/man/man1/zeltplan.1.gz"});
    EXPECT_TRUE(manual.out.startsWith(QString(".TH ZELTPLAN 1 \"\" \"zeltplan ") + ZELT_VERSION))
        << Describe(manual);
}

TEST_F(Package, DesktopToolsAcceptTheMenuEntryAndTheMetadata)
{
    const QString id = kAppId;
    const Result entry =
        RunTool("desktop-file-validate", {Prefix() + "/share/applications/" + id + ".desktop"});
    EXPECT_EQ(entry.exitCode, 0) << Describe(entry);
    EXPECT_EQ(entry.out + entry.err, "") << Describe(entry);
    const Result metadata = RunTool("appstreamcli", {"validate", "--pedantic", "--no-net",
                                                     Prefix() + "/share/metainfo/" + id + ".metainfo.xml"});
    EXPECT_EQ(metadata.exitCode, 0) << Describe(metadata);
    // No remark, down to the pedantic ones, but one: the id's capital, which names the menu entry,
    // the icons and the metadata that desktops and users' settings know the program by.
    for (const QString& remark : metadata.out.split('\n').filter(QRegularExpression("^[EWIP]: ")))
        EXPECT_TRUE(remark.startsWith("P: ") && remark.contains(" cid-contains-uppercase-letter "))
            << remark.toStdString();
}

// Lintian, Debian's package checker, finds no error and no warning. The informational remarks kept
// are listed with the reason each stays.
TEST_F(Package, LintianFindsNoErrorOrWarning)
{
    if (!HasTool("lintian"))
        GTEST_SKIP() << "lintian is not installed (tools/install-deps installs it)";
    const Result lintian = RunTool("lintian", {"--display-info", "--fail-on", "error,warning", deb_});
    EXPECT_EQ(lintian.exitCode, 0) << Describe(lintian);
    std::set<QString> kept = {
        // French words of the translations and the guide compiled into the program ("exemple",
        // "gardé"), and texts that lie side by side in it ("of" "The"), which the check reads as
        // English misspellings.
        "spelling-error-in-binary",
    };
    // Fortified calls need the optimiser, which a test build goes without; a release has them.
    if (!ZELT_OPTIMISED)
        kept.insert("hardening-no-fortify-functions");
    for (const QString& line : lintian.out.split('\n')) {
        const QRegularExpressionMatch remark =
            QRegularExpression("^([EWIPX]): zeltplan[^:]*: (\\S+)").match(line);
        if (!remark.hasMatch())
            continue;
        EXPECT_EQ(remark.captured(1), "I") << line.toStdString();
        EXPECT_TRUE(kept.contains(remark.captured(2))) << line.toStdString();
    }
}

// The types installed claim the orbit files by their names and contents, as the desktop's tools
// tell them, and nothing else: not every .bin file, nor any text or XML file.
TEST_F(Package, FileTypesClaimTheOrbitFilesAndNothingElse)
{
    if (!HasTool("xdg-mime") || !HasTool("mimetype") || !HasTool("update-mime-database"))
        GTEST_SKIP()
            << "needs xdg-mime, mimetype and update-mime-database (tools/install-deps installs them)";
    const QString share = Path("mime-user/share");
    ASSERT_TRUE(QDir().mkpath(share + "/mime/packages"));
    ASSERT_TRUE(QFile::copy(Prefix() + "/share/mime/packages/" + kAppId + ".xml",
                            share + "/mime/packages/" + kAppId + ".xml"));
    const Result update = RunTool("update-mime-database", {share + "/mime"});
    ASSERT_EQ(update.exitCode, 0) << Describe(update);

    const QString noise = Path("x.bin");
    QFile noiseFile(noise);
    ASSERT_TRUE(noiseFile.open(QIODevice::WriteOnly));
    std::mt19937 random(20261213);
    QByteArray bytes(4096, '\0');
    std::generate(bytes.begin(), bytes.end(), [&random] { return static_cast<char>(random()); });
    noiseFile.write(bytes);
    noiseFile.close();

    // The generic desktop: no desktop session, the system's types and the user's.
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", Path("mime-user"));
    environment.insert("XDG_DATA_HOME", share);
    environment.insert("XDG_DATA_DIRS", "/usr/share");
    const QString ours = "application/x-zeltplan-";
    const struct {
        QString file;
        QString type; // empty: not ours
    } cases[] = {
        {kTestAlmanacs + QString("sem-week0843-2015-10-18.txt"), ours + "sem-almanac"},
        {kTestAlmanacs + QString("sem-week0799-2014-12-15.al3"), ours + "sem-almanac"},
        {kTestAlmanacs + QString("yuma-week0149-2022-02-17.txt"), ours + "yuma-almanac"},
        {kTestOrbits + QString("2023-164.alm"), ours + "yuma-almanac"},
        {kTestOrbits + QString("BDS_20230613.alm"), ours + "yuma-almanac"},
        {kTestOrbits + QString("brdc0010.22n"), ours + "rinex-navigation"},
        {kTestOrbits + QString("brdc0130.22g"), ours + "rinex-navigation"},
        {kTestOrbits + QString("BRDC00IGS_R_20201360000_01D_MN_excerpt.rnx"), ours + "rinex-navigation"},
        {kTestOrbits + QString("cssrlib_178a_rnx.nav"), ours + "rinex-navigation"},
        {kTestOrbits + QString("BRD400DLR_S_20230710000_01D_MN.rnx.gz"),
         ours + "rinex-navigation-compressed"},
        {kTestOrbits + QString("2023-06-09.xml"), ours + "galileo-almanac"},
        {kTestOrbits + QString("MCCT_230613.agl"), ours + "glonass-almanac"},
        {noise, {}},
        {kTestOrbits + QString("celestrak_gnss_20220115_excerpt.txt"), {}},
        {kTestOrbits + QString("igs21906_excerpt.sp3"), {}},
        {kTestOrbits + QString("GFZ0MGXRAP_20230010000_01D_05M_ORB.SP3.gz"), {}},
        {kTestOrbits + QString("README.md"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_TRUE(QFileInfo::exists(c.file));
        const Result query = RunTool("xdg-mime", {"query", "filetype", c.file}, environment);
        ASSERT_EQ(query.exitCode, 0) << Describe(query);
        const QString type = query.out.trimmed();
        if (c.type.isEmpty())
            EXPECT_FALSE(type.startsWith(ours)) << type.toStdString();
        else
            EXPECT_EQ(type, c.type);
    }
}

// The menu entry opens every type the package defines, and the metadata names them all.
TEST_F(Package, MenuEntryAndMetadataNameEveryFileType)
{
    const QString types = ReadText(Prefix() + "/share/mime/packages/" + kAppId + ".xml");
    const QString entry = ReadText(Prefix() + "/share/applications/" + kAppId + ".desktop");
    const QString metainfo = ReadText(Prefix() + "/share/metainfo/" + kAppId + ".metainfo.xml");
    EXPECT_TRUE(entry.contains("\nExec=zeltplan %f\n"));
    EXPECT_TRUE(entry.contains(QString("\nIcon=") + kAppId + "\n"));
    EXPECT_TRUE(entry.contains("\nStartupWMClass=Zeltplan\n"));
    const QRegularExpressionMatch opened = QRegularExpression("\nMimeType=([^\n]*)\n").match(entry);
    ASSERT_TRUE(opened.hasMatch());
    QStringList defined;
    for (const QRegularExpressionMatch& type :
         QRegularExpression("<mime-type type=\"([^\"]+)\"").globalMatch(types))
        defined << type.captured(1);
    EXPECT_EQ(defined.size(), 7);
    QStringList listed = opened.captured(1).split(';', Qt::SkipEmptyParts);
    listed.sort();
    defined.sort();
    EXPECT_EQ(listed, defined);
    for (const QString& type : defined)
        EXPECT_TRUE(metainfo.contains("<mediatype>" + type + "</mediatype>")) << type.toStdString();
    EXPECT_FALSE(types.contains("\"*.bin\"")) << "every .bin file would open in Zeltplan";
}

// An installation of one's own brings the desktop's caches up to date, so that the file types and
// the menu entry work at once.
TEST_F(Package, InstallingIntoAPrefixUpdatesTheDesktopCaches)
{
    if (!HasTool("update-mime-database") || !HasTool("update-desktop-database"))
        GTEST_SKIP() << "needs update-mime-database and update-desktop-database";
    const QString prefix = Path("local");
    const Result install = RunTool(ZELT_CMAKE, {"--install", ZELT_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << Describe(install);
    EXPECT_TRUE(QFileInfo::exists(prefix + "/share/mime/application/x-zeltplan-rinex-navigation.xml"));
    EXPECT_TRUE(
        ReadText(prefix + "/share/mime/globs2").contains(":application/x-zeltplan-rinex-navigation:*.rnx"));
    EXPECT_TRUE(ReadText(prefix + "/share/applications/mimeinfo.cache")
                    .contains(QString("application/x-zeltplan-sem-almanac=") + kAppId + ".desktop;"));
}

TEST_F(Package, UnpackedProgramPrintsItsUsageAndVersion)
{
    const Result help = RunProgram({"--help"}, SharedFolder("help-user"));
    EXPECT_EQ(help.exitCode, 0) << Describe(help);
    EXPECT_TRUE(help.out.contains("--render VIEW ")) << Describe(help);
    const Result version = RunProgram({"--version"}, SharedFolder("help-user"));
    EXPECT_EQ(version.exitCode, 0) << Describe(version);
    EXPECT_EQ(version.out, QString("zeltplan ") + ZELT_VERSION + "\n");
}

TEST_F(Package, UnpackedProgramRendersAViewWithoutWritingBesideItself)
{
    const std::set<QString> before = Listing(Path("root"));
    const QString out = SharedFolder("render") + "/schedule.png";
    const Result render = RunProgram({"--render", "schedule", "--out", out}, SharedFolder("render-user"),
                                     SharedFolder("render-home"));
    ASSERT_EQ(render.exitCode, 0) << Describe(render);
    QFile picture(out);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(picture.size(), 10000);
    EXPECT_EQ(Listing(Path("root")), before);
}

// Which stored site the unpacked program predicts for tells which data folder it chose: its own
// folder only when a marker beside it makes it portable and it can write there.
TEST_F(Package, InstalledCopyFindsItsDataFolder)
{
    const QString user = SharedFolder("data-user");
    ASSERT_TRUE(WriteSite(user + "/share/QRNT/Zeltplan", "UserSite"));
    const QString home = SharedFolder("data-home");
    ASSERT_TRUE(WriteSite(home, "HomeSite"));
    ASSERT_TRUE(WriteSite(Prefix(), "PrefixSite"));
    const QString data = Prefix() + "/data";
    const QString marker = Prefix() + "/bin/zeltplan.portable";
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;

    struct Case {
        const char* name;
        bool portable;
        bool dataWritable;
        QString home;
        const char* expectedSite;
    };
    const Case cases[] = {
        {"installed copy that could write beside itself", false, true, {}, "UserSite"},
        {"installed copy that cannot write beside itself", false, false, {}, "UserSite"},
        {"installed copy with ZELTPLAN_HOME", false, false, home, "HomeSite"},
        {"portable copy", true, true, {}, "PrefixSite"},
        {"portable copy on read-only media", true, false, {}, "UserSite"},
        {"portable copy with ZELTPLAN_HOME", true, true, home, "HomeSite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(data,
                              c.dataWritable ? readOnly | QFile::WriteOwner | QFile::WriteOther : readOnly);
        QFile::remove(marker);
        if (c.portable) {
            ASSERT_TRUE(QFile(marker).open(QIODevice::WriteOnly));
        }
        const std::set<QString> before = Listing(Path("root"));
        const Result run = RunProgram({"--text", "at-time"}, user, c.home);
        EXPECT_EQ(run.exitCode, 0) << Describe(run);
        EXPECT_TRUE(run.out.contains(QString("At Site ") + c.expectedSite + " :")) << Describe(run);
        EXPECT_EQ(Listing(Path("root")), before);
    }
    QFile::remove(marker);
    QFile::setPermissions(data, readOnly | QFile::WriteOwner);
}

// The environment of a user whose folders are below `user`, for a program started as root.
QProcessEnvironment UserEnvironment(const QString& user)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("ZELTPLAN_HOME");
    environment.insert("HOME", user);
    environment.insert("XDG_DATA_HOME", user + "/share");
    environment.insert("XDG_CONFIG_HOME", user + "/config");
    environment.insert("XDG_CACHE_HOME", user + "/cache");
    environment.insert("XDG_RUNTIME_DIR", user + "/runtime");
    QDir().mkpath(user + "/runtime");
    QFile::setPermissions(user + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return environment;
}

// Waits until `path` exists and differs from `previous`.
bool WaitForChange(const QString& path, const QByteArray& previous)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kImportTimeoutMs) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll() != previous)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// An X server of the test's own, on a display it chooses, that xdotool types into.
class VirtualDisplay
{
  public:
    VirtualDisplay()
    {
        if (!HasTool("Xvfb") || !HasTool("xdotool"))
            return;
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted() || !server_.waitForReadyRead(kStartTimeoutMs))
            return;
        name_ = ":" + QString::fromLatin1(server_.readLine()).trimmed();
    }
    ~VirtualDisplay()
    {
        server_.terminate();
        server_.waitForFinished();
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Started() const { return name_.size() > 1; }
    QString Name() const { return name_; }
    // Runs xdotool with `arguments` on this display.
    bool Type(const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", name_);
        const Result run = RunTool("xdotool", arguments, environment);
        if (run.exitCode != 0)
            std::cout << "xdotool " << arguments.join(' ').toStdString() << ": " << Describe(run) << "\n";
        return run.exitCode == 0;
    }

  private:
    static constexpr int kStartTimeoutMs = 10000;
    QProcess server_;
    QString name_;
};

Result Purge()
{
    return RunTool("dpkg", {"--purge", "zeltplan"});
}

// Removes the package at the end of a scope, if it is still installed.
struct PurgeAtEnd {
    PurgeAtEnd() = default;
    PurgeAtEnd(const PurgeAtEnd&) = delete;
    PurgeAtEnd& operator=(const PurgeAtEnd&) = delete;
    ~PurgeAtEnd()
    {
        if (RunTool("dpkg-query", {"-W", "zeltplan"}).exitCode == 0)
            Purge();
    }
};

// Every path below /usr but the desktop's caches, which the system's triggers rewrite for any
// package.
std::set<QString> SystemListing()
{
    std::set<QString> paths = Listing("/usr");
    std::erase_if(paths, [](const QString& path) { return path.endsWith(".cache"); });
    return paths;
}

// Asked for by ZELT_TEST_SYSTEM_INSTALL=1 (the test command of the README and CI set it), and where
// the tests run as root with the package tools, as on a fresh CI machine: the package is installed
// for real, its window and command line run from the system's path as root and as an ordinary user,
// and the package is removed again. Neither run writes below /usr, and the removal leaves nothing
// there. An installation of the user's own is never touched.
TEST_F(Package, InstallsRunsAndRemovesOnThisMachine)
{
    if (qEnvironmentVariable("ZELT_TEST_SYSTEM_INSTALL") != "1")
        GTEST_SKIP() << "installs the package on this machine: only when ZELT_TEST_SYSTEM_INSTALL=1";
    if (geteuid() != 0)
        GTEST_SKIP() << "installing a package needs root";
    if (RunTool("dpkg", {"--version"}).exitCode != 0)
        GTEST_SKIP() << "no dpkg";
    const QString installed = "/usr/bin/zeltplan";
    if (RunTool("dpkg-query", {"-W", "zeltplan"}).exitCode == 0 || QFileInfo::exists(installed))
        GTEST_SKIP() << "zeltplan is already installed here";

    const std::set<QString> beforeInstall = SystemListing();
    // Whatever fails below, the machine is left without the package.
    const PurgeAtEnd purgeAtEnd;
    const Result install = RunTool("dpkg", {"-i", deb_});
    ASSERT_EQ(install.exitCode, 0) << Describe(install);
    const QStringList packaged =
        RunTool("dpkg-query", {"-L", "zeltplan"}).out.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(packaged.contains(installed));
    const std::set<QString> installedListing = Listing("/usr");

    // The window, started as root on an almanac, imports it into root's data folder; a second start
    // hands another almanac over to it. On a display of its own it is driven to save a site too.
    const QString root = SharedFolder("installed-root");
    const QProcessEnvironment rootEnvironment = UserEnvironment(root);
    VirtualDisplay display;
    QProcessEnvironment windowEnvironment = rootEnvironment;
    if (display.Started()) {
        windowEnvironment.insert("DISPLAY", display.Name());
        windowEnvironment.insert("QT_QPA_PLATFORM", "xcb");
    } else {
        windowEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    const QString data = root + "/share/QRNT/Zeltplan/data";
    QProcess window;
    window.setProcessEnvironment(windowEnvironment);
    window.start(installed, {kTestAlmanacs + QString("sem-week0843-2015-10-18.txt")});
    ASSERT_TRUE(window.waitForStarted()) << window.errorString().toStdString();
    EXPECT_TRUE(WaitForChange(data + "/almanac.dat", {}))
        << "the window imported nothing into " << data.toStdString();
    QFile first(data + "/almanac.dat");
    const QByteArray firstAlmanac = first.open(QIODevice::ReadOnly) ? first.readAll() : QByteArray();
    const Result handOver =
        RunTool(installed, {kTestAlmanacs + QString("yuma-week0149-2022-02-17.txt")}, windowEnvironment);
    EXPECT_EQ(handOver.exitCode, 0) << Describe(handOver);
    EXPECT_TRUE(WaitForChange(data + "/almanac.dat", firstAlmanac))
        << "the window did not import the file handed over";
    if (display.Started()) {
        // Edit > Site... (the item below Copy), a new name, OK. A key that xdotool pressed before
        // is lost the next time on this display, so each key here is pressed once.
        EXPECT_TRUE(display.Type({"search", "--sync", "--onlyvisible", "--class", "Zeltplan", "windowfocus",
                                  "--sync", "key", "--delay", "300", "alt+e", "Down", "Return"}));
        EXPECT_TRUE(
            display.Type({"search", "--sync", "--onlyvisible", "--name", "Prediction Site", "windowfocus",
                          "--sync", "key", "ctrl+a", "type", "--delay", "50", "rootsite"}));
        EXPECT_TRUE(display.Type({"key", "KP_Enter"}));
        EXPECT_TRUE(WaitForChange(data + "/site.dat", {})) << "the window saved no site";
    } else {
        std::cout
            << "No Xvfb and xdotool (tools/install-deps installs them): the window is not driven to save a "
               "site.\n";
    }
    window.terminate();
    window.waitForFinished();
    if (display.Started()) {
        const Result site = RunTool(installed, {"--text", "at-time"}, rootEnvironment);
        EXPECT_TRUE(site.out.contains("At Site rootsite :")) << Describe(site);
    }

    // The command line, as root and as an ordinary user: the stored almanac is the one imported.
    const Result almanac = RunTool(installed, {"--text", "almanac"}, rootEnvironment);
    EXPECT_EQ(almanac.exitCode, 0) << Describe(almanac);
    EXPECT_TRUE(almanac.out.contains("2197")) << "the YUMA file's week: " << Describe(almanac);
    const QString out = SharedFolder("installed-render") + "/polar.svg";
    const Result render =
        RunAsUser(installed, {"--render", "polar", "--out", out}, SharedFolder("installed-user"));
    EXPECT_EQ(render.exitCode, 0) << Describe(render);
    EXPECT_TRUE(ReadText(out).contains("<svg"));
    const Result help = RunAsUser(installed, {"--version"}, SharedFolder("installed-user"));
    EXPECT_EQ(help.out, QString("zeltplan ") + ZELT_VERSION + "\n") << Describe(help);

    EXPECT_EQ(Listing("/usr"), installedListing) << "a run wrote below /usr";

    const Result remove = Purge();
    EXPECT_EQ(remove.exitCode, 0) << Describe(remove);
    for (const QString& path : packaged) {
        if (!QFileInfo(path).isDir()) {
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        }
    }
    const std::set<QString> afterRemoval = SystemListing();
    std::vector<QString> left;
    std::set_symmetric_difference(beforeInstall.begin(), beforeInstall.end(), afterRemoval.begin(),
                                  afterRemoval.end(), std::back_inserter(left));
    EXPECT_TRUE(left.empty()) << "changed below /usr: "
                              << QStringList(left.begin(), left.end()).join(", ").toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
