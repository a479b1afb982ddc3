#include "app/SingleInstance.h"

#include "app/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <memory>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace
{

// A start hands over a request and waits for this byte: the request arrived. It answers with the
// second, and only then is the request served: a start that gave up waiting never sends it.
constexpr char kAccepted = 'A';
constexpr char kConfirmed = 'C';
// A start that has just created its lock file writes the owner into it a moment later.
constexpr qint64 kLockWritingGraceMs = 2000;
constexpr qint64 kMaxLockLineBytes = 64;
constexpr qint32 kNoImportType = -1;
// The first start holds its lock before it listens; a later start retries the connection this often.
constexpr int kConnectRetryMs = 50;
constexpr int kHashChars = 16;
// A request is a 4-byte length, then the import type (4 bytes) and the path's bytes; anything
// longer than any path is not a request.
constexpr qsizetype kHeaderBytes = 4;
constexpr quint32 kMaxPayloadBytes = 4 + 65536;

QByteArray Encode(const SingleInstance::Request& request)
{
    const QByteArray& path = request.path;
    QByteArray bytes(2 * kHeaderBytes, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(kHeaderBytes + path.size()), bytes.data());
    qToBigEndian(request.importType.value_or(kNoImportType), bytes.data() + kHeaderBytes);
    return bytes + path;
}

// The same folder and user always give the same name; other folders or users another one.
QString KeyFor(const QString& dataFolder)
{
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QByteArray id = (QDir(dataFolder).absolutePath() + QChar('\n') + user).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("zeltplan-") + QString::fromLatin1(hash.left(kHashChars));
}

#ifndef Q_OS_WIN
QString OwnTemporaryFolder()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("zeltplan-%1").arg(::geteuid()));
}
#endif

// Unix sockets and the lock live in the user's runtime folder, else in a folder of the user's own
// below the temporary folder; empty when neither is private. Windows pipes have names of their own.
QString PrivateFolder()
{
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && IsPrivateFolder(runtime))
        return runtime;
    return IsPrivateFolder(OwnTemporaryFolder()) ? OwnTemporaryFolder() : QString();
#endif
}

// Whether a lock file starts with its owner's process id, as every lock a start writes does.
bool NamesAProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    const qint64 pid = file.readLine(kMaxLockLineBytes).trimmed().toLongLong(&number);
    return number && pid > 0;
}

// A lock file that names no program (empty or garbage after a start died while writing it, or a
// folder in its place) would keep every later start waiting for an answer that never comes.
void RemoveUnreadableLock(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || NamesAProgram(path))
        return;
    if (info.isDir()) {
        QDir().rmdir(path);
        return;
    }
    if (info.lastModified().msecsTo(QDateTime::currentDateTime()) >= kLockWritingGraceMs)
        QFile::remove(path);
}

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent)
{
    const QString folder = PrivateFolder();
#ifndef Q_OS_WIN
    if (folder.isEmpty()) {
        problem_ = QStringLiteral("%1 is not a folder of this user's own (another owner, open to others "
                                  "or a link): this start does not hand its files to a running Zeltplan")
                       .arg(OwnTemporaryFolder());
        return;
    }
#endif
    lockPath_ = QDir(folder).filePath(KeyFor(dataFolder) + ".lock");
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock whose process has died is taken over; a live one is never stolen for its age.
    lock_->setStaleLockTime(0);
#ifdef Q_OS_WIN
    serverName_ = KeyFor(dataFolder);
#else
    serverName_ = QDir(folder).filePath(KeyFor(dataFolder));
#endif
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Claim()
{
    if (server_)
        return true;
    if (!problem_.isEmpty())
        return false;
    RemoveUnreadableLock(lockPath_);
    if (!lock_->tryLock(0))
        return false;
    // The lock is ours, so a socket file left by a crashed run is stale.
    QLocalServer::removeServer(serverName_);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName_)) {
        lock_->unlock();
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    server_ = std::move(server);
    return true;
}

bool SingleInstance::Send(const Request& request, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kConnectRetryMs);
    }
    socket.write(Encode(request));
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() == 0) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    char answer = 0;
    if (!socket.getChar(&answer) || answer != kAccepted)
        return false;
    socket.putChar(kConfirmed);
    return socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto accepted = std::make_shared<std::optional<Request>>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, accepted] {
            if (*accepted) {
                char answer = 0;
                if (socket->getChar(&answer) && answer == kConfirmed)
                    Q_EMIT Requested(**accepted);
                accepted->reset();
                socket->disconnectFromServer();
                return;
            }
            // A request split over several reads waits for the rest; a malformed one is dropped.
            if (socket->bytesAvailable() < kHeaderBytes)
                return;
            const quint32 length = qFromBigEndian<quint32>(socket->peek(kHeaderBytes).constData());
            if (length < kHeaderBytes || length > kMaxPayloadBytes) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < kHeaderBytes + length)
                return;
            const QByteArray payload = socket->read(kHeaderBytes + length).mid(kHeaderBytes);
            const qint32 type = qFromBigEndian<qint32>(payload.constData());
            *accepted = Request{payload.mid(kHeaderBytes),
                                type == kNoImportType ? std::nullopt : std::optional<int>(type)};
            socket->putChar(kAccepted);
            socket->flush();
            // The confirmation may have come with the request.
            if (socket->bytesAvailable() > 0)
                Q_EMIT socket->readyRead();
        });
    }
}
