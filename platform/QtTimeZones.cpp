#include "platform/QtTimeZones.h"

#include <QRegularExpression>

#include <cstdlib>

namespace
{

// 1980-01-06 00:00 UTC in seconds since 1970-01-01.
constexpr qint64 kGpsEpochUnixS = 315964800;
// The span of a rule; its first offset also holds before it and its last after it.
const QDate kFirstDay(1980, 1, 6);
const QDate kLastDay(2080, 2, 29);
// No zone is a day or more off UTC; a zone library that answers so has no offset to give.
constexpr int kDaySeconds = 86400;

// An IANA id as the database names its zones ("Europe/Berlin", "Etc/GMT+5", "UTC"): names of letters,
// digits, '_', '+' and '-' between single slashes, none of them "." or "..", so that no id reaches
// a file outside the zone database.
bool IsZoneId(const QByteArray& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_+-]+(/[A-Za-z0-9_+-]+)*$"));
    constexpr int kLongestId = 64;
    return id.size() <= kLongestId && pattern.match(QString::fromLatin1(id)).hasMatch();
}

bool IsOffset(int seconds)
{
    return std::abs(static_cast<qint64>(seconds)) < kDaySeconds;
}

// The offset of `data`, or of the zone at its instant where the data gives none (Qt 6.4 gives "UTC"
// the offset INT_MIN); nothing when neither is within a day of UTC.
std::optional<ZoneOffset> OffsetOf(const QTimeZone& zone, const QTimeZone::OffsetData& data, GpsTime from,
                                   const QDateTime& at)
{
    const int offset = IsOffset(data.offsetFromUtc) ? data.offsetFromUtc : zone.offsetFromUtc(at);
    if (!IsOffset(offset))
        return std::nullopt;
    return ZoneOffset{from, static_cast<double>(offset), data.abbreviation.toStdString()};
}

} // namespace

std::optional<TimeZoneRule> QtTimeZones::Find(const std::string& id) const
{
    const QByteArray name = QByteArray::fromStdString(id);
    if (!IsZoneId(name))
        return std::nullopt;
    // Not only the listed ids: Qt leaves "GMT", "Etc/UTC" and "Etc/GMT+5" out of its list, yet reads
    // them from the database.
    const QTimeZone zone(name);
    if (!zone.isValid())
        return std::nullopt;
    return ZoneRule(zone);
}

const QtTimeZones& SystemTimeZones()
{
    static const QtTimeZones zones;
    return zones;
}

std::optional<TimeZoneRule> ZoneRule(const QTimeZone& zone)
{
    const QDateTime first(kFirstDay, QTime(0, 0), Qt::UTC);
    const QDateTime last(kLastDay, QTime(0, 0), Qt::UTC);
    const std::optional<ZoneOffset> start = OffsetOf(zone, zone.offsetData(first), 0, first);
    if (!start)
        return std::nullopt;
    std::vector<ZoneOffset> offsets{*start};
    for (const QTimeZone::OffsetData& change : zone.transitions(first, last)) {
        const std::optional<ZoneOffset> offset =
            OffsetOf(zone, change, GpsTimeOfUtc(change.atUtc), change.atUtc);
        if (!offset)
            return std::nullopt;
        offsets.push_back(*offset);
    }
    return TimeZoneRule(zone.id().toStdString(), std::move(offsets));
}

GpsTime GpsTimeOfUtc(const QDateTime& utc)
{
    return static_cast<GpsTime>(utc.toSecsSinceEpoch() - kGpsEpochUnixS);
}
