#include "SimdTargets.h"

#if defined(ZELT_HAVE_HWY)
#include "engine/SimdDispatch.h"

#include <hwy/targets.h>

std::vector<std::int64_t> SimdTargets()
{
    std::vector<std::int64_t> targets;
    for (std::int64_t left = ProcessorSimdTargets() & HWY_TARGETS; left != 0; left &= left - 1)
        targets.push_back(left & -left);
    return targets;
}

std::string SimdTargetName(std::int64_t target)
{
    return hwy::TargetName(target);
}

ScopedSimdTarget::ScopedSimdTarget(std::int64_t target)
{
    EXPECT_TRUE(ConfineSimdTargets(target)) << "the processor cannot run " << hwy::TargetName(target);
    EXPECT_EQ(SimdTargetInUse(), target) << "the evaluation runs on " << hwy::TargetName(SimdTargetInUse());
}

ScopedSimdTarget::~ScopedSimdTarget()
{
    ConfineSimdTargets(0);
}

// The engine's own choice of target agrees with Highway's.
TEST(SimdDispatch, ChoosesTheTargetHighwayWould)
{
    EXPECT_EQ(ProcessorSimdTargets() & HWY_TARGETS, hwy::SupportedTargets() & HWY_TARGETS);
    EXPECT_EQ(SimdTargetInUse(), hwy::SupportedAndGeneratedTargets().front());
}

TEST(SimdDispatch, RefusesTargetsTheProcessorCannotRun)
{
    const std::int64_t foreign = HWY_ARCH_X86 ? HWY_NEON : HWY_AVX2;
    const std::int64_t before = SimdTargetInUse();
    EXPECT_FALSE(ConfineSimdTargets(foreign | HWY_SCALAR));
    EXPECT_EQ(SimdTargetInUse(), before);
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
