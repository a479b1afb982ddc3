#include "SimdTargets.h"

#if defined(ZELT_HAVE_HWY)
#include <hwy/targets.h>

std::vector<std::int64_t> SimdTargets()
{
    return hwy::SupportedAndGeneratedTargets();
}

std::string SimdTargetName(std::int64_t target)
{
    return hwy::TargetName(target);
}

ScopedSimdTarget::ScopedSimdTarget(std::int64_t target)
{
    hwy::SetSupportedTargetsForTest(target);
    EXPECT_EQ(hwy::SupportedTargets(), target) << "the processor cannot run " << hwy::TargetName(target);
}

ScopedSimdTarget::~ScopedSimdTarget()
{
    hwy::SetSupportedTargetsForTest(0);
}

#else

namespace
{
constexpr std::int64_t kPlain = 0;
}

std::vector<std::int64_t> SimdTargets()
{
    return {kPlain};
}

std::string SimdTargetName(std::int64_t)
{
    return "Plain";
}

ScopedSimdTarget::ScopedSimdTarget(std::int64_t) {}

ScopedSimdTarget::~ScopedSimdTarget() = default;

#endif
