#pragma once

// A web server on 127.0.0.1 for the download tests, over HTTP or HTTPS, whose paths each answer in
// one of the ways a real server can fail. It runs in the test's own event loop.

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

enum class WebReply {
    kFile,         // 200 with the body and its length
    kTruncated,    // announces the body's length, sends half of it and closes
    kStall,        // announces the body, sends its first bytes and then nothing
    kEndless,      // 200 without a length, and bytes for as long as the client reads
    kRedirectLoop, // 302 to itself
    kBrokenStatus, // a status line that is no HTTP status line, and closes
};

// A certificate made for the test and its key: the server shows it, the test alone trusts it.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

// Makes a self-signed certificate for 127.0.0.1 with the openssl command; none when it fails.
inline std::optional<TestCertificate> MakeTestCertificate(const QString& folder)
{
    const QString keyPath = QDir(folder).filePath(QStringLiteral("test-key.pem"));
    const QString certificatePath = QDir(folder).filePath(QStringLiteral("test-cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                   "-keyout", keyPath, "-out", certificatePath});
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0)
        return std::nullopt;
    QFile keyFile(keyPath);
    QFile certificateFile(certificatePath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    TestCertificate made{QSslCertificate(&certificateFile, QSsl::Pem),
                         QSslKey(&keyFile, QSsl::Ec, QSsl::Pem)};
    if (made.certificate.isNull() || made.key.isNull())
        return std::nullopt;
    return made;
}

class LocalWebServer
{
  public:
    // Plain HTTP, or HTTPS with `certificate`.
    explicit LocalWebServer(const std::optional<TestCertificate>& certificate = std::nullopt)
    {
        if (certificate) {
            auto ssl = std::make_unique<QSslServer>();
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(certificate->certificate);
            configuration.setPrivateKey(certificate->key);
            ssl->setSslConfiguration(configuration);
            server_ = std::move(ssl);
            scheme_ = QStringLiteral("https");
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, [this] { Accept(); });
        server_->listen(QHostAddress::LocalHost);
        QObject::connect(&feed_, &QTimer::timeout, [this] { FeedEndless(); });
        feed_.start(kFeedIntervalMs);
    }

    bool Listening() const { return server_->isListening(); }
    // Stops listening: the port refuses from then on.
    void Close() { server_->close(); }

    void Serve(const QString& path, WebReply reply, const QByteArray& body = {})
    {
        routes_[path] = {reply, body};
    }
    // A fixture that cannot be read ends the test at once, naming it: served empty, it would pass
    // for a download that gave nothing.
    void ServeFile(const QString& path, const QString& file)
    {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("the test cannot read " + file.toStdString());
        Serve(path, WebReply::kFile, source.readAll());
    }

    QString Url(const QString& path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme_).arg(server_->serverPort()).arg(path);
    }
    // The paths asked for, in order.
    const QStringList& Requests() const { return requests_; }

  private:
    static constexpr int kFeedIntervalMs = 5;
    static constexpr int kFeedBytes = 64 * 1024;

    struct Route {
        WebReply reply = WebReply::kFile;
        QByteArray body;
    };

    void Accept()
    {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                if (request->contains("\r\n\r\n") && !socket->property("answered").toBool()) {
                    socket->setProperty("answered", true);
                    Answer(*socket, QString::fromLatin1(request->split(' ').value(1)));
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static QByteArray Head(int status, const char* reason, const QByteArray& extra)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n" + extra +
               "Connection: close\r\n\r\n";
    }

    void Answer(QTcpSocket& socket, const QString& path)
    {
        requests_ << path;
        const auto found = routes_.find(path);
        if (found == routes_.end()) {
            socket.write(Head(404, "Not Found", "Content-Length: 9\r\n") + "not found");
            socket.disconnectFromHost();
            return;
        }
        const Route& route = found->second;
        const QByteArray length = "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
        switch (route.reply) {
        case WebReply::kFile:
            socket.write(Head(200, "OK", length) + route.body);
            socket.disconnectFromHost();
            break;
        case WebReply::kTruncated:
            socket.write(Head(200, "OK", length) + route.body.left(route.body.size() / 2));
            socket.flush();
            socket.disconnectFromHost();
            break;
        case WebReply::kStall:
            socket.write(Head(200, "OK", length) + route.body.left(route.body.size() / 4));
            break;
        case WebReply::kEndless:
            socket.write(Head(200, "OK", ""));
            endless_.emplace_back(&socket);
            break;
        case WebReply::kRedirectLoop:
            socket.write(Head(302, "Found", "Location: " + path.toLatin1() + "\r\nContent-Length: 0\r\n"));
            socket.disconnectFromHost();
            break;
        case WebReply::kBrokenStatus:
            socket.write("HTTP/1.1 2x0 ALMANAC\r\n\r\n" + route.body);
            socket.disconnectFromHost();
            break;
        }
    }

    void FeedEndless()
    {
        std::erase_if(endless_, [](const QPointer<QTcpSocket>& socket) {
            return socket.isNull() || socket->state() != QAbstractSocket::ConnectedState;
        });
        for (const QPointer<QTcpSocket>& socket : endless_) {
            if (socket->bytesToWrite() < kFeedBytes)
                socket->write(QByteArray(kFeedBytes, 'x'));
        }
    }

    std::unique_ptr<QTcpServer> server_;
    QString scheme_ = QStringLiteral("http");
    std::map<QString, Route> routes_;
    std::vector<QPointer<QTcpSocket>> endless_;
    QStringList requests_;
    QTimer feed_;
};
