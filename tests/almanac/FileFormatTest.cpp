/*
 * Checks the FileFormats table and its lookups. Each entry's option and type number must lead back
 * to that same entry, and no two entries may share a name. Numbers 0 to 12 are known while -1 and
 * 13 are not, and unknown option strings give no type.
 */
#include "almanac/FileFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(FileFormat, EachOptionAndNumberNamesItsOwnFormatBack)
{
    std::set<std::string> names;
    for (const FileFormat& format : FileFormats()) {
        EXPECT_EQ(ImportTypeNamed(format.option), format.type) << format.option;
        EXPECT_EQ(ImportTypeOf(static_cast<int>(format.type)), format.type) << format.option;
        EXPECT_EQ(&FileFormatOf(format.type), &format);
        EXPECT_TRUE(names.insert(format.name).second) << format.name << " names two formats";
    }
    EXPECT_EQ(ImportTypeOf(0), ImportType::Zorvane);
    EXPECT_EQ(ImportTypeOf(9), ImportType::NavicAlmanac);
    EXPECT_EQ(ImportTypeOf(12), ImportType::Naqu);
    for (const int unknown : {-1, 13})
        EXPECT_EQ(ImportTypeOf(unknown), std::nullopt) << unknown;
    for (const char* unknown : {"", "SEM", "rinex3", "glonass"})
        EXPECT_EQ(ImportTypeNamed(unknown), std::nullopt) << unknown;
}
