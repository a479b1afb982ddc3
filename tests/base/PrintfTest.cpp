#include "base/Printf.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Texts on either side of the short buffer's size come out whole and unchanged.
TEST(PrintfTest, TextsOfEveryLengthComeOutWhole)
{
    for (const std::size_t length : {0u, 1u, 254u, 255u, 256u, 257u, 5000u}) {
        SCOPED_TRACE(length);
        const std::string filler(length, 'x');
        EXPECT_EQ(Printf("%s", filler.c_str()), filler);
        EXPECT_EQ(Printf("%s|%d", filler.c_str(), 42), filler + "|42");
    }
    EXPECT_EQ(Printf("%04d-%02d %.3f", 2024, 6, 1.23456), "2024-06 1.235");
}

} // namespace
