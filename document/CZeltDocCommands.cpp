/*
 * Handles the document's menu commands and dialog results. Most handlers compare the new value
 * with the engine's, return early when nothing changed, then set the engine, write the profile
 * where a setting keeps the value, and call UpdateAllViews with a hint telling what changed.
 * OnCommand routes menu ids to the handlers, and StateOf derives each item's enabled, check and
 * radio marks from the same engine values. VDOP needs 3D, so VDOP is refused in 2D+T and 2D is
 * refused while VDOP is chosen, and the menu states show both rules.
 */
#include "document/CZeltDoc.h"

#include "document/ProfileKeys.h"
#include "document/Settings.h"
#include "document/StoredSystems.h"
#include "engine/DopResult.h"

#include <algorithm>
#include <cmath>

void CZeltDoc::OnSiteConfirmed(const SiteRecord& site)
{
    const PredictionSite& current = engine_.Site();
    // Coordinates are compared exactly. A site whose name, position and curtain all match the
    // current one changes nothing and writes nothing.
    const bool moved = site.latitude != current.latitude || site.longitude != current.longitude ||
                       site.altitude != current.altitude;
    const bool curtainChanged = current.curtain.Differs(site.curtain);
    if (site.name == current.name && !moved && !curtainChanged)
        return;
    engine_.SetSiteName(site.name);
    if (moved)
        engine_.SetPosition(site.latitude, site.longitude, site.altitude);
    if (curtainChanged)
        engine_.SetCurtain(site.curtain);
    WriteStoredSite();
    // The horizon depends on the position, so a loaded terrain is computed again only after a
    // move. If that fails, the terrain is dropped and the user is told why, while the new site
    // stays.
    if (std::string error; moved && terrain_.Loaded() && !ApplyTerrain(error)) {
        DropTerrain();
        services_.ui.StopMessage("The terrain is no longer used: " + error + ".");
    }
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnEpochConfirmed(double localStart, double duration)
{
    // The dialog works in local readings, so the start is compared after converting it to local
    // time.
    if (localStart == engine_.TimeZone().ToLocal(engine_.StartTime()) && duration == engine_.Duration())
        return;
    const GpsTime start = engine_.TimeZone().ToUtc(localStart);
    // Setting a new epoch also puts the current time back to its start.
    engine_.SetEpoch(start, duration, start);
    // Only the time of day of the local start is stored, not its date.
    Settings::kStartTime.Write(services_.profile, SplitTime(localStart).timeOfDay);
    // The settings keep the wall-clock length that the epoch dialog shows as From and To, which a
    // named zone's change of offset makes differ from the elapsed one.
    Settings::kDuration.Write(
        services_.profile,
        std::min(engine_.TimeZone().LocalSpan(engine_.StartTime(), duration), Settings::kDuration.max));
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnCurrentTimeConfirmed(double localTime)
{
    if (localTime == engine_.TimeZone().ToLocal(engine_.CurrentTime()))
        return;
    engine_.SetCurrentTime(engine_.TimeZone().ToUtc(localTime));
    UpdateAllViews(kHintCurrentTimeSet);
}

// A clicked time is already a GPS time, so no zone conversion is needed. The stepped hint sets it
// apart from a time typed into the dialog.
void CZeltDoc::OnTimeClicked(GpsTime t)
{
    engine_.SetCurrentTime(t);
    UpdateAllViews(kHintCurrentTimeStepped);
}

void CZeltDoc::OnIncTime()
{
    // At the end of the epoch the step is refused with a beep and nothing changes.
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
    // A bare offset becomes a fixed-offset rule, so both dialog paths share one handler.
    OnTimeZoneConfirmed(TimeZoneRule::Fixed(localMinusUtc));
}

void CZeltDoc::OnTimeZoneConfirmed(const TimeZoneRule& zone)
{
    const TimeZoneRule old = engine_.TimeZone();
    if (zone == old)
        return;
    // The local clock readings stay; the UTC instants move. A change of offset within the epoch
    // in either zone can move the end and the current time against the start, so both keep their
    // readings too, as far as the epoch's limits allow.
    const GpsTime localStart = old.ToLocal(engine_.StartTime());
    const GpsTime localEnd = old.ToLocal(engine_.StartTime() + engine_.Duration());
    const GpsTime localCurrent = old.ToLocal(engine_.CurrentTime());
    const GpsTime start = zone.ToUtc(localStart);
    // Offsets change by whole minutes; less than a second is the rounding of a fixed offset's shift.
    const double shifted = zone.ToUtc(localEnd) - start;
    // For example, if the new zone moves its clocks forward by an hour inside the epoch, the same
    // local end converts to a UTC span 3600 s shorter. That span is used if the duration setting
    // accepts it; otherwise the old duration stays.
    const double duration =
        std::abs(shifted - engine_.Duration()) >= 1 && Settings::kDuration.Accepts(shifted)
            ? shifted
            : engine_.Duration();
    engine_.SetTimeZone(zone);
    // The current time keeps its local reading, clamped to lie between the new start and end.
    engine_.SetEpoch(start, duration, std::clamp(zone.ToUtc(localCurrent), start, start + duration));
    // The fixed offset stays beside a zone's id: it stands in where the system lacks the zone.
    Settings::kLocalMinusUtc.Write(services_.profile, zone.OffsetAt(engine_.StartTime()));
    // The id is written only when it changes, so that a profile that never named a zone stays as it was.
    Profile& profile = services_.profile;
    if (profile.GetString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, "") != zone.Name())
        profile.WriteString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, zone.Name());
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnSvsConfirmed(const SvSet& /*available*/, const SvSet& deselected)
{
    // The dialog edits only the deselection; the available set belongs to the almanac.
    engine_.SetDeselected(deselected);
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnSystemsConfirmed(const SystemSelection& systems)
{
    if (systems == engine_.Systems())
        return;
    engine_.SetSystems(systems);
    // The selection is stored at once as text under the options section.
    services_.profile.WriteString(ProfileKeys::kOptions, ProfileKeys::kSystems, SystemsText(systems));
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnElevMinConfirmed(double degrees)
{
    // The cast truncates, so 10.57 degrees becomes 105 tenths, and an entry within the same tenth
    // counts as unchanged.
    const auto tenths = static_cast<std::int32_t>(degrees * 10);
    if (tenths == engine_.ElevMinTenths())
        return;
    engine_.SetElevMinTenths(tenths);
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnUseCurtain()
{
    // Toggles between 0 and 1. Unlike the UTC axis, the curtain choice reaches the profile only
    // through SaveAsDefaults.
    engine_.SetUseCurtain(engine_.UseCurtain() != 0 ? 0 : 1);
    UpdateAllViews(kHintPredictionChanged);
}

void CZeltDoc::OnDopType(int dopType)
{
    // VDOP has no value in 2D+T.
    if (dopType == kDopVdop && engine_.DopMode3D() == 0)
        return;
    if (engine_.DopType() == dopType)
        return;
    engine_.SetDopType(dopType);
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnDopMode3D()
{
    // Choosing 3D while already in 3D does nothing.
    if (engine_.DopMode3D() != 0)
        return;
    engine_.SetDopMode3D(1);
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnDopMode2D()
{
    // 2D is refused while VDOP is the chosen type, since VDOP has no value without 3D.
    if (engine_.DopMode3D() == 0 || engine_.DopType() == kDopVdop)
        return;
    engine_.SetDopMode3D(0);
    UpdateAllViews(kHintDopChanged);
}

void CZeltDoc::OnUtcAxis()
{
    // The axis choice is written to the profile as soon as it toggles.
    utcAxis_ = !utcAxis_;
    Settings::kUtcAxis.Write(services_.profile, utcAxis_ ? 1 : 0);
    UpdateAllViews(kHintPredictionChanged);
}

// Writes the curtain use, elevation mask, DOP mode and type, and the deselection as a bit mask
// plus text for the rest. LoadDefaults reads these back through LoadOptionsFromProfile.
void CZeltDoc::SaveAsDefaults()
{
    using namespace ProfileKeys;
    Profile& profile = services_.profile;
    Settings::kUseCurtain.Write(profile, engine_.UseCurtain());
    Settings::kEvMin.Write(profile, engine_.ElevMinTenths());
    Settings::kDopMode.Write(profile, engine_.DopMode3D());
    Settings::kDopType.Write(profile, engine_.DopType());
    profile.WriteInt(kOptions, kDeselected, static_cast<int>(engine_.Deselected().Mask()));
    profile.WriteString(kOptions, kDeselectedOther, OtherDeselectedText(engine_.Deselected()));
}

void CZeltDoc::LoadDefaults()
{
    LoadOptionsFromProfile();
    UpdateAllViews(kHintPredictionChanged);
}

// Returns false for an id it does not handle.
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
    // Ids with no case keep the default state: enabled, with no mark.
    CommandState state;
    switch (id) {
    case kIdIncTime:
        state.enabled = engine_.CanStepForward();
        break;
    case kIdDecTime:
        state.enabled = engine_.CanStepBack();
        break;
    case kIdOptionsUseCurtain:
        state.checked = engine_.UseCurtain() != 0;
        break;
    case kIdOptionsGdop:
        state.radio = engine_.DopType() == kDopGdop;
        break;
    case kIdOptionsPdop:
        state.radio = engine_.DopType() == kDopPdop;
        break;
    case kIdOptionsHdop:
        state.radio = engine_.DopType() == kDopHdop;
        break;
    case kIdOptionsVdop:
        state.enabled = engine_.DopMode3D() != 0;
        state.radio = engine_.DopType() == kDopVdop;
        break;
    case kIdOptionsTdop:
        state.radio = engine_.DopType() == kDopTdop;
        break;
    case kIdOptions3D:
        state.radio = engine_.DopMode3D() != 0;
        break;
    case kIdOptions2D:
        state.enabled = engine_.DopType() != kDopVdop;
        state.radio = engine_.DopMode3D() == 0;
        break;
    case kIdOptionsUtcAxis:
        state.checked = utcAxis_;
        break;
    default:
        break;
    }
    return state;
}
