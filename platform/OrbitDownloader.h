#pragma once

#include "document/DownloadFailure.h"
#include "platform/DownloadSettings.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <string>

class QNetworkReply;

// What one download gave: the whole body, or why there is none.
struct DownloadResult {
    DownloadFailure failure = DownloadFailure::kNone;
    QByteArray body;    // complete when failure is kNone, empty otherwise
    std::string detail; // the server's status where it tells more than the failure
};

// Fetches one http, https or file address into memory, asynchronously, with certificate checks, the
// system's proxy settings, a bounded number of safe redirects, a stall and a total timeout, and a size
// cap; a file address only when it names a regular file. One download at a time.
class OrbitDownloader
{
  public:
    // Bytes received so far and the total, -1 while the server has not said.
    using ProgressHandler = std::function<void(std::int64_t received, std::int64_t total)>;
    using DoneHandler = std::function<void(DownloadResult result)>;

    explicit OrbitDownloader(const DownloadSettings& settings);
    ~OrbitDownloader();
    OrbitDownloader(const OrbitDownloader&) = delete;
    OrbitDownloader& operator=(const OrbitDownloader&) = delete;

    // `done` is called once, from the event loop, never from within Start.
    void Start(const QUrl& url, ProgressHandler progress, DoneHandler done);
    // Stops the download; `done` is called with kCancelled.
    void Cancel();
    bool Busy() const { return !reply_.isNull(); }

  private:
    // Moves what has arrived into the body; false once the body is over the cap.
    bool TakeAvailable();
    void OnReadyRead();
    void OnFinished();
    void Abort(DownloadFailure reason);
    DownloadFailure FailureOfReply(std::string& detail) const;
    void ReadLocalFile(const QString& path);
    void Deliver(DownloadResult result);

    DownloadSettings settings_;
    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
    QTimer stallTimer_;
    QTimer sourceTimer_;
    QByteArray body_;
    DownloadFailure abortReason_ = DownloadFailure::kNone;
    ProgressHandler progress_;
    DoneHandler done_;
};
