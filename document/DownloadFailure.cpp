/*
 * Turns a download failure into its localized reason from the string table. It also builds the
 * one-line report for a failed source from its name, its address as AddressShown gives it (any
 * password masked) and that reason.
 */
#include "document/DownloadFailure.h"

#include "base/Printf.h"
#include "document/OrbitSource.h"
#include "res/StringTable.h"

std::string DownloadFailureText(DownloadFailure failure)
{
    switch (failure) {
    case DownloadFailure::kNone:
        // No failure has no reason text, so the caller gets an empty string.
        return {};
    case DownloadFailure::kNoNetwork:
        return LoadString(kIdsDownloadNoNetwork);
    case DownloadFailure::kNotFound:
        return LoadString(kIdsDownloadNotFound);
    case DownloadFailure::kTimedOut:
        return LoadString(kIdsDownloadTimedOut);
    case DownloadFailure::kTooSlow:
        return LoadString(kIdsDownloadTooSlow);
    case DownloadFailure::kTooLarge:
        return LoadString(kIdsDownloadTooLarge);
    case DownloadFailure::kTruncated:
        return LoadString(kIdsDownloadTruncated);
    case DownloadFailure::kTooManyRedirects:
        return LoadString(kIdsDownloadRedirects);
    case DownloadFailure::kUntrusted:
        return LoadString(kIdsDownloadUntrusted);
    case DownloadFailure::kServerError:
        return LoadString(kIdsDownloadServerError);
    case DownloadFailure::kUnsupported:
        return LoadString(kIdsDownloadUnsupported);
    case DownloadFailure::kUnreadableFile:
        return LoadString(kIdsDownloadUnreadableFile);
    case DownloadFailure::kNotOrbitData:
        return LoadString(kIdsDownloadNotOrbitData);
    case DownloadFailure::kNotStored:
        return LoadString(kIdsDownloadNotStored);
    case DownloadFailure::kCancelled:
        return LoadString(kIdsDownloadCancelled);
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return {};
}

std::string SourceFailureLine(const std::string& name, const std::string& address, DownloadFailure failure,
                              const std::string& detail)
{
    std::string reason = DownloadFailureText(failure);
    // The detail follows the reason in parentheses; an empty detail adds nothing, not even "()".
    if (!detail.empty())
        reason += " (" + detail + ")";
    // The format string receives name, shown address and reason, in that order.
    return Printf(LoadString(kIdsSourceFailed), name.c_str(), AddressShown(address).c_str(), reason.c_str());
}
