#include "almanac/OutageNotice.h"

#include <array>

const char* NoticeSourceName(NoticeSource source)
{
    constexpr std::array<const char*, 3> kNames = {"NANU", "NAGU", "NAQU"};
    return kNames[static_cast<std::size_t>(source)];
}

std::string NoticeLabel(NoticeSource source, const std::string& number)
{
    return std::string(NoticeSourceName(source)) + " " + number;
}
