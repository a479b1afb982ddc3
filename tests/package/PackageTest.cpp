// Makes the Debian package, unpacks it into a temporary root as an installation would lay it out and
// checks what a desktop and a user see of it: the files, their validators, and the unpacked program.

#include "document/SiteFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <set>
#include <string>

namespace
{

constexpr const char* kAppId = "com.qrnt.Zeltplan";
constexpr int kTimeoutMs = 300000;
// An unprivileged account, for the checks that a folder cannot be written: root writes anywhere.
constexpr const char* kNobodyId = "65534";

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
    const Result fields = RunTool("dpkg-deb", {"-f", deb_, "Package", "Version", "Section", "Depends"});
    ASSERT_EQ(fields.exitCode, 0) << Describe(fields);
    EXPECT_TRUE(fields.out.contains("Package: zeltplan\n")) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains(QString("Version: ") + ZELT_VERSION + "\n")) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains("Section: science\n")) << fields.out.toStdString();
    // The libraries the program loads, found by the package tools or named by hand.
    EXPECT_TRUE(fields.out.contains("libqt6widgets6")) << fields.out.toStdString();
    EXPECT_TRUE(fields.out.contains("libqt6svg6")) << fields.out.toStdString();
}

TEST_F(Package, InstallsTheProgramTheMenuEntryTheIconsAndTheFileTypes)
{
    const QString id = kAppId;
    QStringList files = {"bin/zeltplan", "share/applications/" + id + ".desktop",
                         "share/metainfo/" + id + ".metainfo.xml", "share/mime/packages/" + id + ".xml",
                         "share/icons/hicolor/scalable/apps/" + id + ".svg"};
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        files << QString("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(Prefix() + "/" + file).isFile()) << file.toStdString();
    EXPECT_TRUE(QFileInfo(Program()).isExecutable());
}

TEST_F(Package, DesktopToolsAcceptTheMenuEntryAndTheMetadata)
{
    const QString id = kAppId;
    const Result entry =
        RunTool("desktop-file-validate", {Prefix() + "/share/applications/" + id + ".desktop"});
    EXPECT_EQ(entry.exitCode, 0) << Describe(entry);
    EXPECT_FALSE(entry.out.contains("error:")) << Describe(entry);
    const Result metadata = RunTool(
        "appstreamcli", {"validate", "--no-net", Prefix() + "/share/metainfo/" + id + ".metainfo.xml"});
    EXPECT_EQ(metadata.exitCode, 0) << Describe(metadata);
}

TEST_F(Package, MenuEntryOpensTheAlmanacKindsTheFileTypesDefine)
{
    // The desktop builds its type database from the installed description; each almanac file kind
    // must land on a type that the menu entry says it opens.
    const QString mime = Path("mime");
    QDir().mkpath(mime + "/packages");
    ASSERT_TRUE(
        QFile::copy(Prefix() + "/share/mime/packages/" + kAppId + ".xml", mime + "/packages/zeltplan.xml"));
    const Result update = RunTool("update-mime-database", {mime});
    ASSERT_EQ(update.exitCode, 0) << Describe(update);
    QFile globs(mime + "/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QString globTable = QString::fromUtf8(globs.readAll());

    QFile desktop(Prefix() + "/share/applications/" + kAppId + ".desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktop.readAll());
    EXPECT_TRUE(entry.contains("\nExec=zeltplan %f\n"));
    EXPECT_TRUE(entry.contains(QString("\nIcon=") + kAppId + "\n"));

    for (const char* pattern : {"*.al3", "*.alm", "*.yuma", "*.bin"}) {
        const QStringList lines = globTable.split('\n').filter(QString(":") + pattern);
        ASSERT_EQ(lines.size(), 1) << pattern;
        const QString type = lines.front().section(':', 1, 1);
        EXPECT_TRUE(entry.contains(type + ";")) << pattern << " is " << type.toStdString();
    }
}

TEST_F(Package, UnpackedProgramPrintsItsUsage)
{
    const Result help = RunProgram({"--help"}, SharedFolder("help-user"));
    EXPECT_EQ(help.exitCode, 0) << Describe(help);
    EXPECT_TRUE(help.out.contains("--render VIEW --out FILE")) << Describe(help);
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

// Which stored site the unpacked program predicts for tells which data folder it chose.
TEST_F(Package, InstalledCopyFindsItsDataFolder)
{
    const QString user = SharedFolder("data-user");
    ASSERT_TRUE(WriteSite(user + "/share/QRNT/Zeltplan", "UserSite"));
    const QString home = SharedFolder("data-home");
    ASSERT_TRUE(WriteSite(home, "HomeSite"));
    ASSERT_TRUE(WriteSite(Prefix(), "PrefixSite"));
    const QString data = Prefix() + "/data";
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;

    struct Case {
        const char* name;
        bool dataWritable;
        QString home;
        const char* expectedSite;
    };
    const Case cases[] = {
        {"system copy: its data cannot be written", false, {}, "UserSite"},
        {"system copy with ZELTPLAN_HOME", false, home, "HomeSite"},
        {"copy in the user's own prefix", true, {}, "PrefixSite"},
        {"user's own copy with ZELTPLAN_HOME", true, home, "HomeSite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(data,
                              c.dataWritable ? readOnly | QFile::WriteOwner | QFile::WriteOther : readOnly);
        const std::set<QString> before = Listing(Path("root"));
        const Result run = RunProgram({"--text", "at-time"}, user, c.home);
        EXPECT_EQ(run.exitCode, 0) << Describe(run);
        EXPECT_TRUE(run.out.contains(QString("At Site ") + c.expectedSite + " :")) << Describe(run);
        EXPECT_EQ(Listing(Path("root")), before);
    }
    QFile::setPermissions(data, readOnly | QFile::WriteOwner);
}

// Where the tests run as root with the package tools (as on a fresh CI machine), the package is
// installed for real, run from the system's path and removed again. An installation of the user's
// own is never touched.
TEST_F(Package, InstallsRunsAndRemovesOnThisMachine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "installing a package needs root";
    if (RunTool("dpkg", {"--version"}).exitCode != 0)
        GTEST_SKIP() << "no dpkg";
    const QString installed = "/usr/bin/zeltplan";
    if (RunTool("dpkg-query", {"-W", "zeltplan"}).exitCode == 0 || QFileInfo::exists(installed))
        GTEST_SKIP() << "zeltplan is already installed here";

    const Result install = RunTool("dpkg", {"-i", deb_});
    ASSERT_EQ(install.exitCode, 0) << Describe(install);
    const std::set<QString> before = Listing("/usr/share/applications");

    const Result help = RunAsUser(installed, {"--help"}, SharedFolder("installed-user"));
    EXPECT_EQ(help.exitCode, 0) << Describe(help);
    EXPECT_TRUE(help.out.contains("--render VIEW --out FILE")) << Describe(help);
    const QString out = SharedFolder("installed-render") + "/polar.svg";
    const Result render =
        RunAsUser(installed, {"--render", "polar", "--out", out}, SharedFolder("installed-user"));
    EXPECT_EQ(render.exitCode, 0) << Describe(render);
    QFile picture(out);
    EXPECT_TRUE(picture.open(QIODevice::ReadOnly) && picture.readAll().contains("<svg"));
    // A run writes nothing into the system's folders.
    EXPECT_FALSE(QFileInfo::exists("/usr/data"));
    EXPECT_EQ(Listing("/usr/share/applications"), before);

    const Result remove = RunTool("dpkg", {"-r", "zeltplan"});
    EXPECT_EQ(remove.exitCode, 0) << Describe(remove);
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_FALSE(QFileInfo::exists(QString("/usr/share/applications/") + kAppId + ".desktop"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
