#include "widgets/LockIndicators.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// The panes show exactly the locks that are on, keep their widths, and stay blank where the
// platform cannot tell.
TEST(LockIndicators, ShowTheLitLocksOnlyAtFixedWidths)
{
    std::optional<KeyboardLocks> locks;
    LockIndicators indicators([&] { return locks; });
    const int widths[] = {indicators.Pane(0).width(), indicators.Pane(1).width(), indicators.Pane(2).width()};
    const struct {
        std::optional<KeyboardLocks> locks;
        const char* texts[3];
    } cases[] = {
        {std::nullopt, {"", "", ""}},
        {KeyboardLocks{}, {"", "", ""}},
        {KeyboardLocks{true, false, false}, {"CAP", "", ""}},
        {KeyboardLocks{false, true, true}, {"", "NUM", "SCRL"}},
        {KeyboardLocks{true, true, true}, {"CAP", "NUM", "SCRL"}},
    };
    for (const auto& c : cases) {
        locks = c.locks;
        indicators.Refresh();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(indicators.Pane(i).text(), QString::fromLatin1(c.texts[i])) << i;
            EXPECT_EQ(indicators.Pane(i).width(), widths[i]) << i;
        }
    }
    EXPECT_GE(widths[2], indicators.Pane(2).fontMetrics().horizontalAdvance(QStringLiteral("SCRL")));
}

// A lock changed in another window shows without a key press in this one.
TEST(LockIndicators, FollowTheLocksWhileShown)
{
    KeyboardLocks locks;
    LockIndicators indicators([&] { return std::optional(locks); });
    indicators.show();
    locks.caps = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return indicators.Pane(0).text() == QStringLiteral("CAP"); }, 2000));
}

} // namespace
