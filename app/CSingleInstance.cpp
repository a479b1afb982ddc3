#include "app/CSingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

namespace
{

// A start hands over a request and waits for this byte: the request arrived and will be served.
constexpr char kAccepted = 'A';
constexpr qint32 kNoImportType = -1;
// The first start holds its lock before it listens; a later start retries the connection this often.
constexpr int kConnectRetryMs = 50;
constexpr int kHashChars = 16;
// A request is a 4-byte length, then the import type (4 bytes) and the path in UTF-8; anything
// longer than any path is not a request.
constexpr qsizetype kHeaderBytes = 4;
constexpr quint32 kMaxPayloadBytes = 4 + 65536;

QByteArray Encode(const CSingleInstance::Request& request)
{
    const QByteArray path = request.path.toUtf8();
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

// Unix sockets and the lock live in the user's private runtime folder when there is one; Windows
// pipes have names of their own.
QString PrivateFolder()
{
#ifndef Q_OS_WIN
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir().mkpath(runtime))
        return runtime;
#endif
    return QDir::tempPath();
}

} // namespace

CSingleInstance::CSingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), lock_(QDir(PrivateFolder()).filePath(KeyFor(dataFolder) + ".lock"))
{
#ifdef Q_OS_WIN
    serverName_ = KeyFor(dataFolder);
#else
    serverName_ = QDir(PrivateFolder()).filePath(KeyFor(dataFolder));
#endif
    // A lock whose process has died is taken over; a live one is never stolen for its age.
    lock_.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::Claim()
{
    if (server_)
        return true;
    if (!lock_.tryLock(0))
        return false;
    // The lock is ours, so a socket file left by a crashed run is stale.
    QLocalServer::removeServer(serverName_);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName_)) {
        lock_.unlock();
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    server_ = std::move(server);
    return true;
}

bool CSingleInstance::Send(const Request& request, int timeoutMs) const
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
    return socket.getChar(&answer) && answer == kAccepted;
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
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
            socket->putChar(kAccepted);
            socket->flush();
            Q_EMIT Requested({QString::fromUtf8(payload.mid(kHeaderBytes)),
                              type == kNoImportType ? std::nullopt : std::optional<int>(type)});
        });
    }
}
