#include "views/ViewTable.h"

#include "document/CommandIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The one table of views: the windows find a view by index and by menu command, the command line by
// name, and each entry says the same as its index.
TEST(ViewTable, EveryViewIsFoundByIndexCommandAndName)
{
    std::set<int> commands;
    std::set<std::string> names;
    for (int index = 0; index < kViewIndexCount; ++index) {
        const ViewDescription* view = FindView(index);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->index, index);
        EXPECT_EQ(FindViewByCommand(view->commandId), view);
        EXPECT_EQ(FindViewByName(view->commandName), view);
        EXPECT_NE(view->draw, nullptr);
        EXPECT_EQ(view->clickSetsTime, view->graph != nullptr) << "only the time graphs answer a click";
        commands.insert(view->commandId);
        names.insert(view->commandName);
    }
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(kViewIndexCount));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kViewIndexCount));
}

TEST(ViewTable, UnknownIndicesCommandsAndNamesFindNothing)
{
    EXPECT_EQ(FindView(-1), nullptr);
    EXPECT_EQ(FindView(kViewIndexCount), nullptr);
    EXPECT_EQ(FindViewByCommand(kIdEditCopy), nullptr);
    EXPECT_EQ(FindViewByName("gdop"), nullptr);
    EXPECT_EQ(FindViewByName(""), nullptr);
}
