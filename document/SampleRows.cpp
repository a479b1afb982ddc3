#include "document/SampleRows.h"
#include "base/AngleUnits.h"

#include "base/PrintableText.h"
#include "document/ExportFields.h"
#include "document/SatelliteLabel.h"
#include "engine/DopResult.h"

#include <cmath>

PredictionSummary Summarize(const PredictionEngine& engine)
{
    PredictionSummary s;
    s.siteName = PrintableText(engine.Site().name);
    s.latitudeDeg = engine.Site().latitude * kDegreesPerRadian;
    s.longitudeDeg = engine.Site().longitude * kDegreesPerRadian;
    s.heightM = engine.Site().altitude;
    s.satellites = engine.Available().Count();
    const auto take = [&s](GpsTime reference) {
        if (reference > s.AlmanacEpoch()) {
            s.almanacWeek = static_cast<int>(std::floor(reference / kSecondsPerWeek));
            s.almanacToa = static_cast<std::uint32_t>(reference - s.almanacWeek * kSecondsPerWeek);
        }
    };
    for (int sv = engine.Available().First(); sv >= 0 && sv < kSatelliteCount; engine.Available().Next(sv)) {
        const GpsAlmanac& a = engine.Almanacs().slots[static_cast<std::size_t>(sv)];
        take(a.week * kSecondsPerWeek + a.toa);
    }
    for (const KeplerRecord& r : engine.Orbits().kepler) {
        if (engine.Available().Contains(CatalogueIndex(r.sat)))
            take(r.reference);
    }
    for (const GlonassEphemeris& e : engine.Orbits().glonassEphemerides) {
        if (engine.Available().Contains(CatalogueIndex({GnssSystem::Glonass, e.slot})))
            take(e.reference);
    }
    s.start = engine.StartTime();
    s.durationS = engine.Duration();
    s.stepS = engine.TimeStep();
    s.localMinusUtc = engine.TimeZone().OffsetAt(engine.StartTime());
    s.timeZone = engine.TimeZone().Name();
    s.maskDeg = engine.ElevMinTenths() * kDegreesPerTenth;
    s.curtain = engine.UseCurtain() != 0;
    if (engine.Site().skyline.InUse()) {
        s.terrain = engine.Site().skyline.Source();
        for (std::string& tile : s.terrain->tiles)
            tile = PrintableText(tile);
    }
    for (int sv = engine.Deselected().First(); sv >= 0; engine.Deselected().Next(sv))
        s.deselected.push_back(SatelliteLabel(engine, sv));
    s.dopType = DopTypeName(engine.DopType());
    s.dopMode = engine.DopMode3D() != 0 ? "3D+T" : "2D+T";
    s.notices = !engine.Outages().Empty();
    return s;
}

void ForEachSampleRow(const PredictionEngine& engine, const std::function<void(const SampleRow&)>& row)
{
    std::string local;
    std::string utc;
    for (int k = 0; k < kEpochSampleCount; ++k) {
        const GpsTime t = engine.SampleTime(k);
        local.clear();
        AppendIsoTime(local, t, engine.TimeZone().OffsetAt(t));
        utc.clear();
        AppendIsoTime(utc, t, 0);
        SampleRow r;
        r.sample = k;
        r.localTime = local;
        r.utcTime = utc;
        r.dop = engine.DopAt(k);
        for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
            const SampleSlot& slot = engine.Sample(sv, k);
            r.sat = CatalogueSatellite(sv);
            r.prn = r.sat.number;
            r.azimuthDeg = slot.azimuthRad * kDegreesPerRadian;
            r.elevationDeg = slot.elevationRad * kDegreesPerRadian;
            r.rangeM = slot.rangeM;
            r.rangeRateMps = slot.rangeRate;
            r.visible = !engine.Deselected().Contains(sv) && engine.IsVisibleAtSample(sv, k);
            const Outage* outage = engine.Outages().At(sv, t);
            r.notice = outage != nullptr ? std::string_view(outage->notice) : std::string_view();
            row(r);
        }
    }
}
