/*
 * Stores the window-search criteria in the profile and reads them back, tying the DOP limit to the
 * DOP type it was set for.
 */
#include "planning/WindowCriteriaProfile.h"

#include "document/Profile.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"

WindowCriteria ReadWindowCriteria(Profile& profile, int dopType)
{
    WindowCriteria c;
    c.days = Settings::kSearchDays.Read(profile);
    c.minSats = Settings::kSearchMinSats.Read(profile);
    c.minPerSystem =
        ParseSystemMinima(profile.GetString(ProfileKeys::kWindowSearch, ProfileKeys::kSearchMinPerSystem, ""))
            .value_or(SystemMinima{});
    // When the stored type differs from dopType, maxDop keeps its default.
    if (Settings::kSearchMaxDopType.Read(profile) == dopType)
        c.maxDop = Settings::kSearchMaxDop.Read(profile);
    c.minMinutes = Settings::kSearchMinMinutes.Read(profile);
    c.stepSeconds = Settings::kSearchStepSeconds.Read(profile);
    return c;
}

void WriteWindowCriteria(Profile& profile, const WindowCriteria& c, int dopType)
{
    Settings::kSearchDays.Write(profile, c.days);
    Settings::kSearchMinSats.Write(profile, c.minSats);
    profile.WriteString(ProfileKeys::kWindowSearch, ProfileKeys::kSearchMinPerSystem,
                        SystemMinimaText(c.minPerSystem));
    Settings::kSearchMaxDop.Write(profile, c.maxDop);
    // The type is written next to the limit so that a later read can tell whether the limit
    // applies.
    Settings::kSearchMaxDopType.Write(profile, dopType);
    Settings::kSearchMinMinutes.Write(profile, c.minMinutes);
    Settings::kSearchStepSeconds.Write(profile, c.stepSeconds);
}
