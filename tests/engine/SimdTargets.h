#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The SIMD targets compiled into the engine that this processor can run, as Highway numbers them;
// a build without Highway has one, its plain evaluation.
std::vector<std::int64_t> SimdTargets();
std::string SimdTargetName(std::int64_t target);

// The engine's evaluation of many instants runs on `target` until this is destroyed.
class ScopedSimdTarget
{
  public:
    explicit ScopedSimdTarget(std::int64_t target);
    ~ScopedSimdTarget();
    ScopedSimdTarget(const ScopedSimdTarget&) = delete;
    ScopedSimdTarget& operator=(const ScopedSimdTarget&) = delete;
};

// A test run once on each target: its name ends in the target's.
class SimdTargetTest : public ::testing::TestWithParam<std::int64_t>
{
  protected:
    void SetUp() override { target_.emplace(GetParam()); }
    void TearDown() override { target_.reset(); }

  private:
    std::optional<ScopedSimdTarget> target_;
};

inline std::string SimdTestName(const ::testing::TestParamInfo<std::int64_t>& info)
{
    return SimdTargetName(info.param);
}
