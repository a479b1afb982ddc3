#include "platform/OrbitDownloader.h"

#include "base/RegularFile.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <cerrno>
#include <cstring>
#include <utility>

namespace
{

constexpr int kHttpOk = 200;
constexpr int kHttpMultipleChoices = 300;
constexpr int kHttpNotFound = 404;
constexpr int kHttpGone = 410;

bool IsSupportedScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("file");
}

std::int64_t ContentLength(const QNetworkReply& reply)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

} // namespace

OrbitDownloader::OrbitDownloader(const DownloadSettings& settings) : settings_(settings)
{
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    stallTimer_.setSingleShot(true);
    sourceTimer_.setSingleShot(true);
    QObject::connect(&stallTimer_, &QTimer::timeout, [this] { Abort(DownloadFailure::kTimedOut); });
    QObject::connect(&sourceTimer_, &QTimer::timeout, [this] { Abort(DownloadFailure::kTooSlow); });
}

OrbitDownloader::~OrbitDownloader()
{
    if (reply_) {
        reply_->disconnect();
        reply_->abort();
        delete reply_.data();
    }
}

void OrbitDownloader::Start(const QUrl& url, ProgressHandler progress, DoneHandler done)
{
    progress_ = std::move(progress);
    done_ = std::move(done);
    body_.clear();
    abortReason_ = DownloadFailure::kNone;
    if (!url.isValid() || !IsSupportedScheme(url)) {
        QTimer::singleShot(0, &manager_, [this] { Deliver({DownloadFailure::kUnsupported, {}, {}}); });
        return;
    }
    if (url.isLocalFile()) {
        ReadLocalFile(url.toLocalFile());
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(settings_.maxRedirects);
    // The bytes as the server keeps them: a length announced for a compressed transfer would not
    // match the body Qt unpacks, and a truncated file could not be told from a whole one.
    request.setRawHeader("Accept-Encoding", "identity");
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(settings_.extraCaCertificates);
    request.setSslConfiguration(ssl);
    reply_ = manager_.get(request);
    QObject::connect(reply_, &QNetworkReply::readyRead, &manager_, [this] { OnReadyRead(); });
    QObject::connect(reply_, &QNetworkReply::metaDataChanged, &manager_, [this] {
        stallTimer_.start(settings_.stallTimeout);
        if (reply_ && ContentLength(*reply_) > settings_.maxBytes)
            Abort(DownloadFailure::kTooLarge);
    });
    QObject::connect(reply_, &QNetworkReply::finished, &manager_, [this] { OnFinished(); });
    stallTimer_.start(settings_.stallTimeout);
    sourceTimer_.start(settings_.sourceTimeout);
}

// Read here, not through the network manager, which opens a file blocking: a FIFO or a device named
// by a source would hold the window (or the command line) forever.
void OrbitDownloader::ReadLocalFile(const QString& path)
{
    int error = 0;
    const auto bytes =
        ReadRegularFile(path.toStdString(), static_cast<std::uint64_t>(settings_.maxBytes), &error);
    DownloadResult result;
    if (bytes) {
        result.body =
            QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    } else if (error == EFBIG) {
        result.failure = DownloadFailure::kTooLarge;
    } else {
        result.failure = DownloadFailure::kUnreadableFile;
        if (error > 0)
            result.detail = std::strerror(error);
    }
    QTimer::singleShot(0, &manager_,
                       [this, result = std::move(result)]() mutable { Deliver(std::move(result)); });
}

void OrbitDownloader::Cancel()
{
    Abort(DownloadFailure::kCancelled);
}

void OrbitDownloader::Abort(DownloadFailure reason)
{
    if (!reply_ || abortReason_ != DownloadFailure::kNone)
        return;
    abortReason_ = reason;
    reply_->abort(); // finishes the reply, which delivers the reason
}

bool OrbitDownloader::TakeAvailable()
{
    // Read no further than one byte past the cap: enough to know the body is too large.
    const std::int64_t room = settings_.maxBytes + 1 - body_.size();
    body_ += reply_->read(room);
    return body_.size() <= settings_.maxBytes;
}

void OrbitDownloader::OnReadyRead()
{
    if (!reply_ || abortReason_ != DownloadFailure::kNone)
        return;
    stallTimer_.start(settings_.stallTimeout);
    if (!TakeAvailable()) {
        Abort(DownloadFailure::kTooLarge);
        return;
    }
    if (progress_)
        progress_(body_.size(), ContentLength(*reply_));
}

DownloadFailure OrbitDownloader::FailureOfReply(std::string& detail) const
{
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply_->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentGoneError:
        return DownloadFailure::kNotFound;
    case QNetworkReply::TooManyRedirectsError:
        return DownloadFailure::kTooManyRedirects;
    case QNetworkReply::SslHandshakeFailedError:
        return DownloadFailure::kUntrusted;
    case QNetworkReply::RemoteHostClosedError:
        // Closed after some of the body: the file broke off. Closed before: the server was reached,
        // and what it answered (if anything) was no HTTP answer.
        if (!body_.isEmpty())
            return DownloadFailure::kTruncated;
        detail = "it closed the connection without an HTTP answer";
        return DownloadFailure::kServerError;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::TimeoutError:
        return DownloadFailure::kNoNetwork;
    default:
        detail = status != 0 ? "HTTP " + std::to_string(status) : reply_->errorString().toStdString();
        return status == kHttpNotFound || status == kHttpGone ? DownloadFailure::kNotFound
                                                              : DownloadFailure::kServerError;
    }
    // A file address has no status; an http one must have brought the file itself.
    if (status != 0 && (status < kHttpOk || status >= kHttpMultipleChoices)) {
        detail = "HTTP " + std::to_string(status);
        return DownloadFailure::kServerError;
    }
    const std::int64_t announced = ContentLength(*reply_);
    if (announced >= 0 && announced != body_.size())
        return DownloadFailure::kTruncated;
    return DownloadFailure::kNone;
}

void OrbitDownloader::OnFinished()
{
    if (!reply_)
        return;
    stallTimer_.stop();
    sourceTimer_.stop();
    if (abortReason_ == DownloadFailure::kNone && !TakeAvailable())
        abortReason_ = DownloadFailure::kTooLarge;
    DownloadResult result;
    result.failure = abortReason_;
    if (result.failure == DownloadFailure::kNone)
        result.failure = FailureOfReply(result.detail);
    if (result.failure == DownloadFailure::kNone)
        result.body = std::move(body_);
    body_.clear();
    reply_->disconnect();
    reply_->deleteLater();
    reply_.clear();
    Deliver(std::move(result));
}

void OrbitDownloader::Deliver(DownloadResult result)
{
    // The handler may start the next download at once: it gets its own copy to call.
    const DoneHandler done = std::move(done_);
    done_ = nullptr;
    progress_ = nullptr;
    if (done)
        done(std::move(result));
}
