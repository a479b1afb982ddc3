#pragma once

#include "FakeUi.h"
#include "TestConstellation.h"

#include "engine/PredictionEngine.h"

#include <gtest/gtest.h>

// An engine on the test constellation with a twelve-hour epoch from its reference time and the
// current time two hours in.
class ConstellationEngineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.LoadAlmanacSet(TestConstellation::Set()));
        engine.SetEpoch(TestConstellation::kReferenceTime, 43200, TestConstellation::kReferenceTime + 7200);
    }

    FakeUi ui;
    PredictionEngine engine{ui};
};
