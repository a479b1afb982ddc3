/*
 * Checks the UTC axis option: OnCommand with kIdOptionsUtcAxis flips it, writes 1 or 0 to the
 * settings at once and sends kHintPredictionChanged to the views, and a new document reads it
 * back.
 */
#include "DocumentFixture.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"

namespace
{

using UtcAxisTest = DocumentTest;

// Off by default; the command turns it on and off, keeps it in the settings at once and repaints.
TEST_F(UtcAxisTest, TheSwitchIsKeptAndRepaintsTheViews)
{
    CZeltDoc& doc = MakeDocument();
    EXPECT_FALSE(doc.UtcAxis());
    EXPECT_FALSE(doc.StateOf(kIdOptionsUtcAxis).checked);
    view.hints.clear();

    EXPECT_TRUE(doc.OnCommand(kIdOptionsUtcAxis));
    EXPECT_TRUE(doc.UtcAxis());
    EXPECT_TRUE(doc.StateOf(kIdOptionsUtcAxis).checked);
    EXPECT_EQ(profile.GetInt(ProfileKeys::kOptions, Settings::kUtcAxis.key, -1), 1);
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
    EXPECT_TRUE(MakeDocument().UtcAxis()) << "the next start reads it back";

    // The fresh document reads 1, so its command turns the axis off and stores 0.
    MakeDocument().OnCommand(kIdOptionsUtcAxis);
    EXPECT_EQ(profile.GetInt(ProfileKeys::kOptions, Settings::kUtcAxis.key, -1), 0);
}

TEST_F(UtcAxisTest, AStoredValueOtherThanZeroOrOneReadsAsOff)
{
    for (const int stored : {2, -1}) {
        profile.WriteInt(ProfileKeys::kOptions, Settings::kUtcAxis.key, stored);
        EXPECT_FALSE(MakeDocument().UtcAxis()) << stored;
    }
}

} // namespace
