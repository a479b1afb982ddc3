#pragma once

#include <string>

// Why a source gave no data.
enum class DownloadFailure {
    kNone,
    kNoNetwork, // no connection, the name does not resolve, the connection was refused or reset
    kNotFound,  // the server has no such file
    kTimedOut,  // the server stopped sending
    kTooSlow,   // the server still sent, but took longer than a source may
    kTooLarge,  // more bytes than an orbit file has
    kTruncated, // the connection closed before the announced end
    kTooManyRedirects,
    kUntrusted,      // the server's certificate does not check out
    kServerError,    // any other answer than the file
    kUnsupported,    // an address that is not http, https or file
    kUnreadableFile, // a file address naming no regular file that can be read
    kNotOrbitData,   // downloaded, but no almanac or orbit file that the import reads
    kNotStored,      // read, but the data folder did not take it
    kCancelled,
};

// The reason in words, for a message.
std::string DownloadFailureText(DownloadFailure failure);

// The message line of a source that failed: its name, its address and the reason, with `detail`
// (the server's status, the import's own message) after it when there is one.
std::string SourceFailureLine(const std::string& name, const std::string& address, DownloadFailure failure,
                              const std::string& detail);
