#include "almanac/NoticeStore.h"

#include "almanac/NoticeText.h"
#include "base/AtomicFile.h"
#include "base/RegularFile.h"
#include "base/WidePath.h"

#include <algorithm>
#include <filesystem>

namespace
{

bool SourceAndNumberBefore(const OutageNotice& a, const OutageNotice& b)
{
    return a.source != b.source ? a.source < b.source : a.number < b.number;
}

} // namespace

int MergeNotices(std::vector<OutageNotice>& stored, std::span<const OutageNotice> added)
{
    int count = 0;
    for (const OutageNotice& notice : added) {
        const auto at = std::lower_bound(stored.begin(), stored.end(), notice, SourceAndNumberBefore);
        if (at != stored.end() && !SourceAndNumberBefore(notice, *at))
            continue;
        stored.insert(at, notice);
        ++count;
    }
    return count;
}

bool ReadNoticeStoreFile(const std::string& path, std::vector<OutageNotice>& out)
{
    std::error_code error;
    if (!std::filesystem::exists(PathFromUtf8(path), error)) {
        out.clear();
        return !error;
    }
    const auto bytes = ReadRegularFile(path, kNoticeFileMaxBytes);
    if (!bytes)
        return false;
    NoticeTextResult read =
        ReadNotices(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Writing back a store with a notice that did not read would lose it.
    if ((!read.errorText.empty() && !bytes->empty()) || read.skipped > 0)
        return false;
    std::vector<OutageNotice> notices;
    MergeNotices(notices, read.notices);
    out = std::move(notices);
    return true;
}

bool WriteNoticeStoreFile(const std::string& path, std::span<const OutageNotice> notices)
{
    std::string text;
    for (const OutageNotice& notice : notices) {
        text += notice.text;
        if (!text.empty() && text.back() != '\n')
            text += '\n';
    }
    return WriteStoreFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
