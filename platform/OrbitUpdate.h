#pragma once

#include "document/DownloadFailure.h"
#include "document/OrbitSource.h"
#include "platform/DownloadSettings.h"
#include "platform/OrbitDownloader.h"

#include <QByteArray>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CZeltDoc;

// How one source of an update ended.
struct SourceOutcome {
    OrbitSource source;
    std::string address; // the address of the file taken, or the last one tried
    DownloadFailure failure = DownloadFailure::kNone;
    std::string detail; // the server's status or the import's message, when they tell more

    bool Imported() const { return failure == DownloadFailure::kNone; }
    // The message line of a failure.
    std::string FailureLine() const;
};

struct UpdateProgress {
    std::size_t file = 0; // the source being fetched, from 0
    std::size_t fileCount = 0;
    std::string sourceName;
    std::int64_t received = 0;
    std::int64_t total = -1; // -1 while the server has not said
};

// The UTC date of the machine's clock.
CalendarDate TodayUtc();

// Update Orbits: downloads each source in turn (a dated address from today back as far as the source
// allows while the server has none), then imports every complete download through the document's
// ordinary import, so that a source is taken whole or not at all and the others still are. Nothing
// is imported before every download has ended; Cancel before then leaves the document and its store
// files as they were.
class OrbitUpdate
{
  public:
    using ProgressHandler = std::function<void(const UpdateProgress&)>;
    // Every source's outcome, in their order; `cancelled` when the user stopped the downloads.
    using DoneHandler = std::function<void(const std::vector<SourceOutcome>& outcomes, bool cancelled)>;

    OrbitUpdate(CZeltDoc& doc, const DownloadSettings& settings);
    OrbitUpdate(const OrbitUpdate&) = delete;
    OrbitUpdate& operator=(const OrbitUpdate&) = delete;

    // `done` is called once, from the event loop.
    void Start(const std::vector<OrbitSource>& sources, const CalendarDate& todayUtc,
               ProgressHandler progress, DoneHandler done);
    void Cancel();
    bool Running() const { return running_; }

  private:
    void FetchCurrent();
    void OnDownloaded(DownloadResult result);
    void ImportAll();
    // Imports one downloaded file; false with the reason in `outcome` when it gives no data.
    bool ImportBody(const QByteArray& body, SourceOutcome& outcome);
    void Finish(bool cancelled);

    CZeltDoc& doc_;
    QObject context_; // of the timer that reports an empty update from the event loop
    OrbitDownloader downloader_;
    std::vector<SourceOutcome> outcomes_;
    std::vector<QByteArray> bodies_;
    std::vector<std::string> candidates_; // the current source's addresses still to try
    std::size_t current_ = 0;
    CalendarDate today_;
    bool running_ = false;
    bool cancelled_ = false;
    ProgressHandler progress_;
    DoneHandler done_;
};
