/*
 * Imports satellite outage notices from a file and merges them with the notices already known.
 * When stored files are written, the merge is done under a commit lock against the store read
 * anew, and the store is rewritten only if something was added. The in-memory list changes only
 * after any store write succeeds. ApplyNotices then resolves the list into outages for the engine
 * and corrections. The import's counts, the unstored flag and the correction text are left in the
 * lastImport fields for the caller to report.
 */
#include "document/CZeltDoc.h"

#include "almanac/AlmanacFileBytes.h"
#include "almanac/NoticeStore.h"
#include "almanac/NoticeText.h"
#include "base/FileLock.h"
#include "base/Printf.h"
#include "document/DataFolder.h"
#include "document/StoreFailure.h"
#include "engine/SatelliteOutages.h"

#include <algorithm>
#include <cerrno>

namespace
{

constexpr const char* kNoticeStoreFailed =
    "The notices could not be stored (%s). Zeltplan goes on with the notices stored before.";
constexpr const char* kCorrection =
    "%s names %s: read them together, as Zeltplan does not act on a notice's free text.";
constexpr const char* kNoticeStoreUnreadable =
    "The stored notices in %s could not be read; they are kept as they are and no notice was added.";

} // namespace

bool CZeltDoc::ImportNotices(const std::string& path, std::string& error)
{
    const auto bytes = ReadAlmanacFileBytes(path, error);
    if (!bytes) {
        // Errors are prefixed with the file's path unless the reader already put it there.
        if (!error.starts_with(path))
            error = path + ": " + error;
        return false;
    }
    const NoticeTextResult read = ReadNotices(AlmanacText(bytes->data(), bytes->size()));
    // The skipped count is recorded even when the import fails later.
    lastImportSkipped_.count = read.skipped;
    if (read.notices.empty()) {
        error =
            path + ": " + (read.errorText.empty() ? std::string("no notice could be read") : read.errorText);
        return false;
    }
    std::vector<OutageNotice> notices = notices_;
    FileLock commit;
    const std::string store = NoticeStorePath(services_.dataFolder);
    if (services_.writeStoredFiles) {
        if (!AcquireCommitLock(commit, NoticeCommitLockPath(services_.dataFolder), kNoticeStoreFailed, error))
            return false;
        // Read anew under the lock: another run may have added notices since this one started.
        if (!ReadNoticeStoreFile(store, notices)) {
            error = Printf(kNoticeStoreUnreadable, store.c_str());
            lastImportUnstored_ = true;
            return false;
        }
    }
    lastImportNotices_.read = static_cast<int>(read.notices.size());
    // MergeNotices returns how many notices were new; when none were, the store is left untouched.
    lastImportNotices_.added = MergeNotices(notices, read.notices);
    if (services_.writeStoredFiles && lastImportNotices_.added > 0 && !WriteNoticeStoreFile(store, notices)) {
        error = Printf(kNoticeStoreFailed, StoreFailureReason(store, errno).c_str());
        lastImportUnstored_ = true;
        return false;
    }
    // The in-memory list is replaced only once the store holds it, or when no store is written.
    notices_ = std::move(notices);
    ApplyNotices();
    // A correction is reported only when it names a notice from this file, one line each, so
    // notices already stored raise no repeat.
    for (const NoticeCorrection& correction : noticeCorrections_) {
        const bool imported =
            std::any_of(read.notices.begin(), read.notices.end(), [&](const OutageNotice& n) {
                return NoticeLabel(n.source, n.number) == correction.notice;
            });
        if (!imported || correction.names.empty())
            continue;
        std::string names;
        for (const std::string& name : correction.names) {
            if (!names.empty())
                names += ", ";
            names += name;
        }
        if (!lastImportCorrections_.empty())
            lastImportCorrections_ += '\n';
        lastImportCorrections_ += Printf(kCorrection, correction.notice.c_str(), names.c_str());
    }
    return true;
}

void CZeltDoc::LoadStoredNotices()
{
    // A store that does not read leaves no notice in use; the next import says so and keeps it.
    std::vector<OutageNotice> notices;
    // An unreadable or empty store leaves the current notices as they are.
    if (!ReadNoticeStoreFile(NoticeStorePath(services_.dataFolder), notices) || notices.empty())
        return;
    notices_ = std::move(notices);
    ApplyNotices();
}

void CZeltDoc::ApplyNotices()
{
    ResolvedNotices resolved = ResolveOutages(notices_);
    noticeCorrections_ = std::move(resolved.corrections);
    engine_.SetOutages(SatelliteOutages(std::move(resolved.outages)));
    UpdateAllViews(kHintPredictionChanged);
}
