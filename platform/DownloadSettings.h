#pragma once

#include <QList>
#include <QSslCertificate>

#include <chrono>
#include <cstdint>

// The limits of one download. The defaults are the program's; tests shorten them.
struct DownloadSettings {
    // A server that sends nothing for this long has stalled.
    std::chrono::milliseconds stallTimeout{30000};
    // No source may take longer than this, however slowly it trickles.
    std::chrono::milliseconds sourceTimeout{300000};
    // A day's merged broadcast file is a few megabytes compressed; anything far beyond is no orbit file.
    std::int64_t maxBytes = std::int64_t{64} * 1024 * 1024;
    int maxRedirects = 5;
    // Certificate authorities trusted besides the system's.
    QList<QSslCertificate> extraCaCertificates;
};
