#include "platform/QtTimeZones.h"

namespace
{

// 1980-01-06 00:00 UTC in seconds since 1970-01-01.
constexpr qint64 kGpsEpochUnixS = 315964800;
// The span of a rule; its first offset also holds before it and its last after it.
const QDate kFirstDay(1980, 1, 6);
const QDate kLastDay(2080, 2, 29);

ZoneOffset OffsetOf(const QTimeZone::OffsetData& data, GpsTime from)
{
    return {from, static_cast<double>(data.offsetFromUtc), data.abbreviation.toStdString()};
}

} // namespace

std::optional<TimeZoneRule> QtTimeZones::Find(const std::string& id) const
{
    const QByteArray name = QByteArray::fromStdString(id);
    if (!QTimeZone::isTimeZoneIdAvailable(name))
        return std::nullopt;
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

TimeZoneRule ZoneRule(const QTimeZone& zone)
{
    const QDateTime first(kFirstDay, QTime(0, 0), Qt::UTC);
    const QDateTime last(kLastDay, QTime(0, 0), Qt::UTC);
    std::vector<ZoneOffset> offsets{OffsetOf(zone.offsetData(first), 0)};
    for (const QTimeZone::OffsetData& change : zone.transitions(first, last))
        offsets.push_back(OffsetOf(change, GpsTimeOfUtc(change.atUtc)));
    return TimeZoneRule(zone.id().toStdString(), std::move(offsets));
}

GpsTime GpsTimeOfUtc(const QDateTime& utc)
{
    return static_cast<GpsTime>(utc.toSecsSinceEpoch() - kGpsEpochUnixS);
}
