#include "document/CZeltDoc.h"

#include "document/ProfileKeys.h"
#include "engine/DopResult.h"

#include <cmath>

void CZeltDoc::OnSiteConfirmed(const SiteRecord& site)
{
    PredictionSite& current = engine.site;
    const bool positionChanged = site.latitude != current.latitude || site.longitude != current.longitude ||
                                 site.altitude != current.altitude || current.curtain.Differs(site.curtain);
    if (site.name == current.name && !positionChanged)
        return;
    current.name = site.name;
    if (positionChanged) {
        engine.SetPosition(site.latitude, site.longitude, site.altitude);
        current.curtain.CopyFrom(site.curtain);
        engine.InvalidateAllSamples();
    }
    WriteStoredSite();
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnEpochConfirmed(double localStart, double duration)
{
    if (localStart == engine.startTime + engine.localMinusUtc && duration == engine.duration)
        return;
    engine.SetDuration(duration);
    engine.startTime = localStart - engine.localMinusUtc;
    engine.currentTime = engine.startTime;
    engine.previousTime = engine.startTime;
    engine.InvalidateAllSamples();
    WriteProfileDouble(services_.profile, ProfileKeys::kOperands, ProfileKeys::kStartTime,
                       SplitTime(localStart).timeOfDay);
    WriteProfileDouble(services_.profile, ProfileKeys::kOperands, ProfileKeys::kDuration, duration);
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnCurrentTimeConfirmed(double localTime)
{
    if (localTime == engine.currentTime + engine.localMinusUtc)
        return;
    engine.SetCurrentTime(localTime - engine.localMinusUtc);
    UpdateAllViews(kHintCurrentTimeSet);
}

void CZeltDoc::OnIncTime()
{
    if (!engine.CanStepForward()) {
        services_.ui.Beep();
        return;
    }
    engine.StepForward();
    UpdateAllViews(kHintCurrentTimeStepped);
}

void CZeltDoc::OnDecTime()
{
    if (!engine.CanStepBack()) {
        services_.ui.Beep();
        return;
    }
    engine.StepBack();
    UpdateAllViews(kHintCurrentTimeStepped);
}

void CZeltDoc::OnTimeZoneConfirmed(double localMinusUtc)
{
    const double old = engine.localMinusUtc;
    if (localMinusUtc == old)
        return;
    // The local clock readings stay; the UTC instants move.
    engine.startTime += old - localMinusUtc;
    engine.currentTime += old - localMinusUtc;
    engine.localMinusUtc = localMinusUtc;
    engine.InvalidateAllSamples();
    WriteProfileDouble(services_.profile, ProfileKeys::kOperands, ProfileKeys::kLocalMinusUtc, localMinusUtc);
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnSvsConfirmed(const SvSet& /*available*/, const SvSet& deselected)
{
    // The dialog edits only the deselection; the available set belongs to the almanac.
    engine.deselected = deselected;
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnElevMinConfirmed(double degrees)
{
    const auto tenths = static_cast<std::int32_t>(degrees * 10);
    if (tenths == engine.elevMinTenths)
        return;
    engine.elevMinTenths = tenths;
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnUseCurtain()
{
    engine.useCurtain = engine.useCurtain != 0 ? 0 : 1;
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnDopType(int dopType)
{
    // VDOP has no value in 2D+T.
    if (dopType == kDopVdop && engine.dopMode3D == 0)
        return;
    if (engine.dopType == dopType)
        return;
    engine.dopType = dopType;
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnDopMode3D()
{
    if (engine.dopMode3D != 0)
        return;
    engine.dopMode3D = 1;
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnDopMode2D()
{
    if (engine.dopMode3D == 0 || engine.dopType == kDopVdop)
        return;
    engine.dopMode3D = 0;
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::SaveAsDefaults()
{
    using namespace ProfileKeys;
    Profile& profile = services_.profile;
    profile.WriteInt(kOptions, kUseCurtain, engine.useCurtain);
    profile.WriteInt(kOptions, kEvMin, engine.elevMinTenths);
    profile.WriteInt(kOptions, kDopMode, engine.dopMode3D);
    profile.WriteInt(kOptions, kDopType, engine.dopType);
    profile.WriteInt(kOptions, kDeselected, static_cast<int>(engine.deselected.Mask()));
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
    default:
        return false;
    }
}

CommandState CZeltDoc::StateOf(int id) const
{
    CommandState state;
    switch (id) {
    case kIdIncTime:
        state.enabled = engine.CanStepForward();
        break;
    case kIdDecTime:
        state.enabled = engine.CanStepBack();
        break;
    case kIdOptionsUseCurtain:
        state.checked = engine.useCurtain != 0;
        break;
    case kIdOptionsGdop:
        state.radio = engine.dopType == kDopGdop;
        break;
    case kIdOptionsPdop:
        state.radio = engine.dopType == kDopPdop;
        break;
    case kIdOptionsHdop:
        state.radio = engine.dopType == kDopHdop;
        break;
    case kIdOptionsVdop:
        state.enabled = engine.dopMode3D != 0;
        state.radio = engine.dopType == kDopVdop;
        break;
    case kIdOptionsTdop:
        state.radio = engine.dopType == kDopTdop;
        break;
    case kIdOptions3D:
        state.radio = engine.dopMode3D != 0;
        break;
    case kIdOptions2D:
        state.enabled = engine.dopType != kDopVdop;
        state.radio = engine.dopMode3D == 0;
        break;
    default:
        break;
    }
    return state;
}
