#include "document/CZeltDoc.h"

#include "document/ProfileKeys.h"
#include "document/Settings.h"
#include "document/StoredSystems.h"
#include "engine/DopResult.h"

#include <algorithm>
#include <cmath>

void CZeltDoc::OnSiteConfirmed(const SiteRecord& site)
{
    PredictionSite& current = engine_.site;
    const bool positionChanged = site.latitude != current.latitude || site.longitude != current.longitude ||
                                 site.altitude != current.altitude || current.curtain.Differs(site.curtain);
    if (site.name == current.name && !positionChanged)
        return;
    current.name = site.name;
    if (positionChanged) {
        engine_.SetPosition(site.latitude, site.longitude, site.altitude);
        current.curtain.CopyFrom(site.curtain);
        engine_.InvalidateAllSamples();
    }
    WriteStoredSite();
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnEpochConfirmed(double localStart, double duration)
{
    if (localStart == engine_.timeZone.ToLocal(engine_.startTime) && duration == engine_.duration)
        return;
    engine_.SetDuration(duration);
    engine_.startTime = engine_.timeZone.ToUtc(localStart);
    engine_.currentTime = engine_.startTime;
    engine_.previousTime = engine_.startTime;
    engine_.InvalidateAllSamples();
    Settings::kStartTime.Write(services_.profile, SplitTime(localStart).timeOfDay);
    // The settings keep the wall-clock length that the epoch dialog shows as From and To, which a
    // named zone's change of offset makes differ from the elapsed one.
    Settings::kDuration.Write(
        services_.profile,
        std::min(engine_.timeZone.LocalSpan(engine_.startTime, duration), Settings::kDuration.max));
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnCurrentTimeConfirmed(double localTime)
{
    if (localTime == engine_.timeZone.ToLocal(engine_.currentTime))
        return;
    engine_.SetCurrentTime(engine_.timeZone.ToUtc(localTime));
    UpdateAllViews(kHintCurrentTimeSet);
}

void CZeltDoc::OnTimeClicked(GpsTime t)
{
    engine_.SetCurrentTime(t);
    UpdateAllViews(kHintCurrentTimeStepped);
}

void CZeltDoc::OnIncTime()
{
    if (!engine_.CanStepForward()) {
        services_.ui.Beep();
        return;
    }
    engine_.StepForward();
    UpdateAllViews(kHintCurrentTimeStepped);
}

void CZeltDoc::OnDecTime()
{
    if (!engine_.CanStepBack()) {
        services_.ui.Beep();
        return;
    }
    engine_.StepBack();
    UpdateAllViews(kHintCurrentTimeStepped);
}

void CZeltDoc::OnTimeZoneConfirmed(double localMinusUtc)
{
    OnTimeZoneConfirmed(TimeZoneRule::Fixed(localMinusUtc));
}

void CZeltDoc::OnTimeZoneConfirmed(const TimeZoneRule& zone)
{
    const TimeZoneRule old = engine_.timeZone;
    if (zone == old)
        return;
    // The local clock readings stay; the UTC instants move. A change of offset within the epoch
    // in either zone can move the end and the current time against the start, so both keep their
    // readings too, as far as the epoch's limits allow.
    const GpsTime localStart = old.ToLocal(engine_.startTime);
    const GpsTime localEnd = old.ToLocal(engine_.startTime + engine_.duration);
    const GpsTime localCurrent = old.ToLocal(engine_.currentTime);
    engine_.timeZone = zone;
    engine_.startTime = zone.ToUtc(localStart);
    // Offsets change by whole minutes; less than a second is the rounding of a fixed offset's shift.
    const double duration = zone.ToUtc(localEnd) - engine_.startTime;
    if (std::abs(duration - engine_.duration) >= 1 && Settings::kDuration.Accepts(duration))
        engine_.SetDuration(duration);
    engine_.currentTime =
        std::clamp(zone.ToUtc(localCurrent), engine_.startTime, engine_.startTime + engine_.duration);
    engine_.InvalidateAllSamples();
    // The fixed offset stays beside a zone's id: it stands in where the system lacks the zone.
    Settings::kLocalMinusUtc.Write(services_.profile, zone.OffsetAt(engine_.startTime));
    // The id is written only when it changes, so that a profile that never named a zone stays as it was.
    Profile& profile = services_.profile;
    if (profile.GetString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, "") != zone.Name())
        profile.WriteString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, zone.Name());
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnSvsConfirmed(const SvSet& /*available*/, const SvSet& deselected)
{
    // The dialog edits only the deselection; the available set belongs to the almanac.
    engine_.deselected = deselected;
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnSystemsConfirmed(const SystemSelection& systems)
{
    if (systems == engine_.Systems())
        return;
    engine_.SetSystems(systems);
    services_.profile.WriteString(ProfileKeys::kOptions, ProfileKeys::kSystems, SystemsText(systems));
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnElevMinConfirmed(double degrees)
{
    const auto tenths = static_cast<std::int32_t>(degrees * 10);
    if (tenths == engine_.elevMinTenths)
        return;
    engine_.elevMinTenths = tenths;
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnUseCurtain()
{
    engine_.useCurtain = engine_.useCurtain != 0 ? 0 : 1;
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnDopType(int dopType)
{
    // VDOP has no value in 2D+T.
    if (dopType == kDopVdop && engine_.dopMode3D == 0)
        return;
    if (engine_.dopType == dopType)
        return;
    engine_.dopType = dopType;
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnDopMode3D()
{
    if (engine_.dopMode3D != 0)
        return;
    engine_.dopMode3D = 1;
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnDopMode2D()
{
    if (engine_.dopMode3D == 0 || engine_.dopType == kDopVdop)
        return;
    engine_.dopMode3D = 0;
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnUtcAxis()
{
    utcAxis_ = !utcAxis_;
    Settings::kUtcAxis.Write(services_.profile, utcAxis_ ? 1 : 0);
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::SaveAsDefaults()
{
    using namespace ProfileKeys;
    Profile& profile = services_.profile;
    Settings::kUseCurtain.Write(profile, engine_.useCurtain);
    Settings::kEvMin.Write(profile, engine_.elevMinTenths);
    Settings::kDopMode.Write(profile, engine_.dopMode3D);
    Settings::kDopType.Write(profile, engine_.dopType);
    profile.WriteInt(kOptions, kDeselected, static_cast<int>(engine_.deselected.Mask()));
    profile.WriteString(kOptions, kDeselectedOther, OtherDeselectedText(engine_.deselected));
}

void CZeltDoc::LoadDefaults()
{
    LoadOptionsFromProfile();
    UpdateAllViews(kHintPredictionChanged);
}

bool CZeltDoc::OnCommand(int id)
{
    switch (id) {
    case kIdIncTime:
        OnIncTime();
        return true;
    case kIdDecTime:
        OnDecTime();
        return true;
    case kIdOptionsUseCurtain:
        OnUseCurtain();
        return true;
    case kIdOptionsGdop:
        OnDopType(kDopGdop);
        return true;
    case kIdOptionsPdop:
        OnDopType(kDopPdop);
        return true;
    case kIdOptionsHdop:
        OnDopType(kDopHdop);
        return true;
    case kIdOptionsVdop:
        OnDopType(kDopVdop);
        return true;
    case kIdOptionsTdop:
        OnDopType(kDopTdop);
        return true;
    case kIdOptions3D:
        OnDopMode3D();
        return true;
    case kIdOptions2D:
        OnDopMode2D();
        return true;
    case kIdOptionsSaveAsDefaults:
        SaveAsDefaults();
        return true;
    case kIdOptionsLoadDefaults:
        LoadDefaults();
        return true;
    case kIdOptionsUtcAxis:
        OnUtcAxis();
        return true;
    default:
        return false;
    }
}

CommandState CZeltDoc::StateOf(int id) const
{
    CommandState state;
    switch (id) {
    case kIdIncTime:
        state.enabled = engine_.CanStepForward();
        break;
    case kIdDecTime:
        state.enabled = engine_.CanStepBack();
        break;
    case kIdOptionsUseCurtain:
        state.checked = engine_.useCurtain != 0;
        break;
    case kIdOptionsGdop:
        state.radio = engine_.dopType == kDopGdop;
        break;
    case kIdOptionsPdop:
        state.radio = engine_.dopType == kDopPdop;
        break;
    case kIdOptionsHdop:
        state.radio = engine_.dopType == kDopHdop;
        break;
    case kIdOptionsVdop:
        state.enabled = engine_.dopMode3D != 0;
        state.radio = engine_.dopType == kDopVdop;
        break;
    case kIdOptionsTdop:
        state.radio = engine_.dopType == kDopTdop;
        break;
    case kIdOptions3D:
        state.radio = engine_.dopMode3D != 0;
        break;
    case kIdOptions2D:
        state.enabled = engine_.dopType != kDopVdop;
        state.radio = engine_.dopMode3D == 0;
        break;
    case kIdOptionsUtcAxis:
        state.checked = utcAxis_;
        break;
    default:
        break;
    }
    return state;
}
