#include "app/SingleInstance.h"
#include "app/PrivateFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace
{

using Request = SingleInstance::Request;

constexpr int kTimeoutMs = 5000;
constexpr uid_t kNobody = 65534;

void WriteLock(const QString& path, const QByteArray& content, const QDateTime& modified)
{
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.flush();
    ASSERT_TRUE(lock.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Sends from another thread while this one serves the socket, as a second process would.
bool SendWhileServing(const SingleInstance& sender, const Request& request)
{
    auto sent = std::async(std::launch::async, [&] { return sender.Send(request, kTimeoutMs); });
    while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return sent.get();
}

class SingleInstanceRun : public testing::Test
{
  protected:
    // What `running` is asked for from now on.
    void Record(SingleInstance& running)
    {
        QObject::connect(&running, &SingleInstance::Requested,
                         [this](const Request& request) { requests_.push_back(request); });
    }

    QTemporaryDir folder_;
    QTemporaryDir otherFolder_;
    std::vector<Request> requests_;
};

TEST_F(SingleInstanceRun, OneProgramPerDataFolderUntilItEnds)
{
    auto first = std::make_unique<SingleInstance>(folder_.path());
    ASSERT_TRUE(first->Claim());
    EXPECT_TRUE(first->Claim());
    SingleInstance second(folder_.path());
    EXPECT_FALSE(second.Claim());
    SingleInstance elsewhere(otherFolder_.path());
    EXPECT_TRUE(elsewhere.Claim());
    EXPECT_NE(elsewhere.ServerName(), first->ServerName());

    first.reset();
    EXPECT_TRUE(second.Claim());
}

// A program that crashed leaves its lock and its socket behind; the next start takes them over.
TEST_F(SingleInstanceRun, TheLockOfACrashedProgramIsTakenOver)
{
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    SingleInstance next(folder_.path());
    QFile lock(next.ServerName() + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadPid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n\n");
    lock.close();
    QFile socket(next.ServerName());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    EXPECT_TRUE(next.Claim());
    EXPECT_FALSE(SingleInstance(folder_.path()).Claim());
}

TEST_F(SingleInstanceRun, ALaterStartHandsItsFileToTheRunningOne)
{
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    Record(running);
    const SingleInstance later(folder_.path());

    const std::vector<Request> requests = {
        {"/home/géomètre/almanach été.txt", std::nullopt},
        {"/data/current.alm", 4},
        {"/data/\xff\xfe-latin1-\xe9t\xe9.alm", std::nullopt}, // not UTF-8: the bytes arrive as they are
        {QByteArray(), std::nullopt},                          // no file: the window comes to the front
    };
    for (const Request& request : requests)
        EXPECT_TRUE(SendWhileServing(later, request)) << request.path.toStdString();
    // Each is served once its start has confirmed that it heard the answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests_.size() == requests.size(); }, kTimeoutMs));
    EXPECT_EQ(requests_, requests);
}

TEST_F(SingleInstanceRun, NobodyTakesTheFileWhenNoProgramRuns)
{
    const SingleInstance later(folder_.path());
    EXPECT_FALSE(later.Send({"/data/current.alm", std::nullopt}, 200));
}

TEST_F(SingleInstanceRun, AnOversizedRequestIsDroppedAndTheNextOneServed)
{
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    Record(running);

    QLocalSocket rogue;
    rogue.connectToServer(running.ServerName());
    ASSERT_TRUE(rogue.waitForConnected(kTimeoutMs));
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian<quint32>(0xFFFFFFF0u, header.data());
    rogue.write(header + QByteArray(64, 'x'));
    rogue.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rogue.state() == QLocalSocket::UnconnectedState; }, kTimeoutMs));
    EXPECT_TRUE(requests_.empty());

    const SingleInstance later(folder_.path());
    EXPECT_TRUE(SendWhileServing(later, {"/data/current.alm", std::nullopt}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests_.size() == 1; }, kTimeoutMs));
}

// A program that was stopped while a start waited serves nothing once it resumes: that start has
// already told its user that the file was not taken.
TEST_F(SingleInstanceRun, AStartThatGaveUpIsNotServedWhenTheProgramResumes)
{
    SingleInstance running(folder_.path());
    ASSERT_TRUE(running.Claim());
    Record(running);
    const SingleInstance later(folder_.path());
    // This thread serves nothing while the start waits, as a stopped program would.
    EXPECT_FALSE(later.Send({"/data/current.alm", std::nullopt}, 300));
    QTest::qWait(500);
    EXPECT_TRUE(requests_.empty());
    // The next start is served as usual.
    EXPECT_TRUE(SendWhileServing(later, {"/data/next.alm", std::nullopt}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests_.size() == 1; }, kTimeoutMs));
    EXPECT_EQ(requests_.front().path, QByteArray("/data/next.alm"));
}

// A lock that names no program is no program: an empty or garbage file (once a start would have
// written its owner into it) or a folder in its place is taken over, not waited for.
TEST_F(SingleInstanceRun, ALockThatNamesNoProgramIsTakenOver)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        bool taken;
    } cases[] = {
        {"empty", [&](const QString& path) { WriteLock(path, "", old); }, true},
        {"garbage", [&](const QString& path) { WriteLock(path, "\x01\x02 not a pid\n", old); }, true},
        {"folder", [](const QString& path) { QDir().mkpath(path); }, true},
        // A start may be writing its owner into the file right now.
        {"empty and new", [](const QString& path) { WriteLock(path, "", QDateTime::currentDateTime()); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir data;
        SingleInstance next(data.path());
        c.make(next.LockPath());
        EXPECT_EQ(next.Claim(), c.taken);
        EXPECT_NE(next.LockPath(), QString());
        QFile::remove(next.LockPath());
        QDir().rmdir(next.LockPath());
    }
}

// The lock and the socket live where only this user can make names: never in a folder another user
// made first or one open to others.
TEST_F(SingleInstanceRun, OnlyAFolderOfTheUsersOwnHoldsTheLock)
{
    QTemporaryDir top;
    const QString missing = top.filePath("missing");
    EXPECT_TRUE(IsPrivateFolder(missing));
    EXPECT_EQ(QFileInfo(missing).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    const QString open = top.filePath("open");
    QDir().mkpath(open);
    QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::ExeOther);
    EXPECT_FALSE(IsPrivateFolder(open));
    const QString link = top.filePath("link");
    ASSERT_TRUE(QFile::link(missing, link));
    EXPECT_FALSE(IsPrivateFolder(link));
    if (::geteuid() == 0) {
        const QString others = top.filePath("others");
        QDir().mkpath(others);
        QFile::setPermissions(others, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), kNobody, kNobody), 0);
        EXPECT_FALSE(IsPrivateFolder(others));
    } else {
        std::cout << "[ skipped  ] a folder of another owner needs root to make\n";
    }

    // With neither the runtime folder nor the temporary one private, a start runs on its own. Qt's
    // own stand-in for a missing runtime folder is a link too here.
    const auto keep = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    };
    const std::optional<QByteArray> runtime = keep("XDG_RUNTIME_DIR");
    const std::optional<QByteArray> temporary = keep("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(link));
    qputenv("TMPDIR", QFile::encodeName(top.path()));
    ASSERT_TRUE(
        QFile::link(missing, top.filePath(QStringLiteral("runtime-") + ::getpwuid(::geteuid())->pw_name)));
    const QString own = top.filePath(QStringLiteral("zeltplan-%1").arg(::geteuid()));
    QDir().mkpath(own);
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther |
                                   QFile::ExeOther | QFile::ReadOther);
    SingleInstance refused(folder_.path());
    restore("XDG_RUNTIME_DIR", runtime);
    restore("TMPDIR", temporary);
    EXPECT_NE(refused.Problem(), QString());
    EXPECT_FALSE(refused.Claim());
}

} // namespace

namespace
{

// Two starts of the real program on one data folder: the second hands its file to the first.
class TwoStarts : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Folder("runtime")));
        QFile::setPermissions(Folder("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_.insert("ZELTPLAN_HOME", Folder("data"));
        environment_.insert("XDG_RUNTIME_DIR", Folder("runtime"));
        environment_.insert("XDG_CONFIG_HOME", Folder("config"));
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
        environment_.insert("LC_ALL", "C.UTF-8");
    }

    void TearDown() override
    {
        if (first_.state() != QProcess::NotRunning) {
            first_.kill();
            first_.waitForFinished();
        }
    }

    QString Folder(const QString& name) const { return home_.filePath(name); }

    void Start(QProcess& process, const QStringList& arguments)
    {
        process.setProcessEnvironment(environment_);
        process.start(ZELTPLAN_EXE, arguments);
    }

    // The first start listens once its socket exists beside its lock.
    bool FirstListens() const
    {
        const QStringList entries =
            QDir(Folder("runtime")).entryList({"zeltplan-*"}, QDir::System | QDir::Files);
        return std::any_of(entries.begin(), entries.end(),
                           [](const QString& entry) { return !entry.endsWith(".lock"); });
    }

    // A later start ends by itself: its status, -1 when it did not end.
    int RunLater(const QStringList& arguments)
    {
        QProcess later;
        Start(later, arguments);
        if (!later.waitForFinished(kProcessTimeoutMs)) {
            later.kill();
            later.waitForFinished();
            return -1;
        }
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
    }

    static constexpr int kProcessTimeoutMs = 60000;
    QTemporaryDir home_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess first_;
};

TEST_F(TwoStarts, TheSecondStartImportsItsFileInTheFirstWindow)
{
    const QString almanac = QString(ZELT_TEST_DATA) + "/almanacs/sem-week0238-2023-10-29.txt";
    const QString store = Folder("data/data/almanac.dat");
    Start(first_, {});
    ASSERT_TRUE(first_.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return FirstListens(); }, kProcessTimeoutMs));

    // Without a file the first window only comes to the front.
    EXPECT_EQ(RunLater({}), 0);
    EXPECT_FALSE(QFileInfo::exists(store));
    EXPECT_EQ(RunLater({almanac}), 0);
    // The first program imports it and stores it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(store); }, kProcessTimeoutMs));
    EXPECT_EQ(first_.state(), QProcess::Running);

    QProcess text;
    Start(text, {"--text", "almanac"});
    ASSERT_TRUE(text.waitForFinished(kProcessTimeoutMs));
    EXPECT_TRUE(text.readAllStandardOutput().contains("29 October 2023"));
}

} // namespace
