#include "planning/WindowCriteriaProfile.h"

#include "document/Profile.h"
#include "document/ProfileKeys.h"

namespace
{

int IntInRange(Profile& profile, const char* key, int min, int max, int fallback)
{
    const int value = profile.GetInt(ProfileKeys::kWindowSearch, key, fallback);
    return value >= min && value <= max ? value : fallback;
}

} // namespace

WindowCriteria ReadWindowCriteria(Profile& profile)
{
    using namespace ProfileKeys;
    const WindowCriteria defaults;
    WindowCriteria c;
    c.days = IntInRange(profile, kSearchDays, kMinScanDays, kMaxScanDays, defaults.days);
    c.minSats = IntInRange(profile, kSearchMinSats, kMinWindowSats, kMaxWindowSats, defaults.minSats);
    c.minPerSystem = ParseSystemMinima(profile.GetString(kWindowSearch, kSearchMinPerSystem, ""))
                         .value_or(defaults.minPerSystem);
    const double dop = GetProfileDouble(profile, kWindowSearch, kSearchMaxDop, defaults.maxDop);
    // NaN fails both comparisons and falls back too.
    c.maxDop = dop >= kMinWindowDop && dop <= kMaxWindowDop ? dop : defaults.maxDop;
    c.minMinutes = IntInRange(profile, kSearchMinMinutes, 0, kMaxWindowMinutes, defaults.minMinutes);
    c.stepSeconds =
        IntInRange(profile, kSearchStepSeconds, kMinScanStepS, kMaxScanStepS, defaults.stepSeconds);
    return c;
}

void WriteWindowCriteria(Profile& profile, const WindowCriteria& c)
{
    using namespace ProfileKeys;
    profile.WriteInt(kWindowSearch, kSearchDays, c.days);
    profile.WriteInt(kWindowSearch, kSearchMinSats, c.minSats);
    profile.WriteString(kWindowSearch, kSearchMinPerSystem, SystemMinimaText(c.minPerSystem));
    WriteProfileDouble(profile, kWindowSearch, kSearchMaxDop, c.maxDop);
    profile.WriteInt(kWindowSearch, kSearchMinMinutes, c.minMinutes);
    profile.WriteInt(kWindowSearch, kSearchStepSeconds, c.stepSeconds);
}
