#include "planning/WindowCriteria.h"

std::string CriteriaProblem(const WindowCriteria& c)
{
    if (c.days < kMinScanDays || c.days > kMaxScanDays)
        return "days must be from 1 to 31";
    if (c.minSats < kMinWindowSats || c.minSats > kMaxWindowSats)
        return "satellites must be from 1 to 32";
    if (!(c.maxDop >= kMinWindowDop && c.maxDop <= kMaxWindowDop))
        return "DOP must be from 0.1 to 99.9";
    if (c.minMinutes < 0 || c.minMinutes > kMaxWindowMinutes)
        return "minutes must be from 0 to 44640";
    if (c.stepSeconds < kMinScanStepS || c.stepSeconds > kMaxScanStepS)
        return "the step must be from 10 to 600 seconds";
    return {};
}
