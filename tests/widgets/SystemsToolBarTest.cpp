/*
 * Tests the systems tool bar against a document: which buttons it shows, and how clicks and
 * document changes keep the buttons, the engine selection, the view hints and the profile in step.
 * Click presses the real button widget behind an action, so the bar's own click handling runs.
 * Shown encodes the visible actions as one character per system: its letter when checked, '-' when
 * not.
 */
#include "widgets/SystemsToolBar.h"
#include "../document/DocumentFixture.h"
#include "../document/MergedNavigation.h"
#include "WidgetShot.h"
#include "document/ProfileKeys.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class SystemsToolBarTest : public DocumentTest
{
  protected:
    void Click(SystemsToolBar& bar, GnssSystem system)
    {
        QWidget* button = bar.widgetForAction(bar.SystemAction(system));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static std::string Shown(const SystemsToolBar& bar)
    {
        std::string letters;
        for (const GnssSystem system : kGnssSystems) {
            const QAction* action = bar.SystemAction(system);
            // Hidden actions, meaning systems without data, add no character, so the string's
            // length shows how many buttons are visible.
            if (action->isVisible())
                letters += action->isChecked() ? SystemLetter(system) : '-';
        }
        return letters;
    }
};

TEST_F(SystemsToolBarTest, OnlySystemsWithDataGetAButtonAndGpsAloneOffersNoChoice)
{
    CZeltDoc& doc = MakeDocument();
    SystemsToolBar bar(doc);
    EXPECT_FALSE(bar.HasChoice()) << "the shipped GPS almanac";
    EXPECT_EQ(Shown(bar), "G");

    ImportMerged2023(doc);
    EXPECT_TRUE(bar.HasChoice());
    EXPECT_EQ(Shown(bar), "GRECJI");
    EXPECT_EQ(bar.SystemAction(GnssSystem::BeiDou)->toolTip(), QStringLiteral("BeiDou"));
}

TEST_F(SystemsToolBarTest, ButtonsDriveTheDocumentAndFollowIt)
{
    CZeltDoc& doc = MakeDocument();
    ImportMerged2023(doc);
    SystemsToolBar bar(doc);
    bar.show();
    // Mouse clicks reach the buttons only once the bar is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    view.hints.clear();

    Click(bar, GnssSystem::Galileo);
    EXPECT_EQ(doc.Engine().Systems(), (SystemSelection{true, true, false, true, true, true}));
    EXPECT_EQ(Shown(bar), "GR-CJI");
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
    EXPECT_EQ(profile.GetString(ProfileKeys::kOptions, ProfileKeys::kSystems, ""), "GRCJI");
    WidgetShot(bar, "systems-toolbar");

    // Changed elsewhere (the dialog, the command line): the buttons follow.
    doc.OnSystemsConfirmed({false, false, true, false, false, true});
    EXPECT_EQ(Shown(bar), "--E--I");

    // The last system shown may not go: a beep, and nothing changes.
    Click(bar, GnssSystem::Navic);
    Click(bar, GnssSystem::Galileo);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(doc.Engine().Systems(), (SystemSelection{false, false, true, false, false, false}));
    EXPECT_EQ(Shown(bar), "--E---");

    // Turning a system back on is allowed; the rule only stops the last one from going.
    Click(bar, GnssSystem::Gps);
    EXPECT_EQ(Shown(bar), "G-E---");
}

} // namespace
