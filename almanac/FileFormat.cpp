#include "almanac/FileFormat.h"

#include "res/Translatable.h"

#include <algorithm>
#include <array>

namespace
{

constexpr auto kFormats = std::to_array<FileFormat>({
    {ImportType::Zorvane, "zorvane", TRANSLATABLE("FileFormat", "ZORVANE almanac"), "a*.*", false},
    {ImportType::QrntAscii, "ascii", TRANSLATABLE("FileFormat", "QRNT ASCII receiver data"), "*.raw *.txt",
     false},
    {ImportType::QrntBinary, "binary", TRANSLATABLE("FileFormat", "QRNT binary receiver data"),
     "*.bin *.d[0-9][0-9]", false},
    {ImportType::Sem, "sem", TRANSLATABLE("FileFormat", "SEM almanac"), "*.al3 *.alm *.txt", false},
    {ImportType::Yuma, "yuma", TRANSLATABLE("FileFormat", "YUMA almanac"), "*.alm *.yuma *.txt", false},
    // RINEX 2 names the file type in the extension's last letter: GPS, GLONASS, Galileo, mixed,
    // geostationary, QZSS, BeiDou and NavIC.
    {ImportType::Rinex, "rinex", TRANSLATABLE("FileFormat", "RINEX navigation"),
     "*.rnx *.rnx.gz *.nav *.nav.gz *.[0-9][0-9][nglphqfci] *.[0-9][0-9][nglphqfci].gz", true},
    {ImportType::GalileoXml, "galileo-xml", TRANSLATABLE("FileFormat", "Galileo almanac XML"), "*.xml", true},
    {ImportType::GlonassAlmanac, "glonass-agl", TRANSLATABLE("FileFormat", "GLONASS almanac"), "*.agl", true},
    {ImportType::BeiDouAlmanac, "beidou-alm", TRANSLATABLE("FileFormat", "BeiDou almanac"), "*.alm", true},
    {ImportType::NavicAlmanac, "navic-alm", TRANSLATABLE("FileFormat", "NavIC almanac"), "*.alm", true},
    // The Navigation Center names a NANU file YYYYNNN.nnu; mirrors and the other services use text
    // files, the Galileo service centre also its news feed.
    {ImportType::Nanu, "nanu", TRANSLATABLE("FileFormat", "GPS outage notices (NANU)"), "*.nnu *.txt", true},
    {ImportType::Nagu, "nagu", TRANSLATABLE("FileFormat", "Galileo outage notices (NAGU)"),
     "*.txt *.html *.xml", true},
    {ImportType::Naqu, "naqu", TRANSLATABLE("FileFormat", "QZSS outage notices (NAQU)"), "*.txt", true},
});

constexpr bool InTypeOrder()
{
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (static_cast<std::size_t>(kFormats[i].type) != i)
            return false;
    }
    return true;
}
static_assert(InTypeOrder());

} // namespace

std::span<const FileFormat> FileFormats()
{
    return kFormats;
}

const FileFormat& FileFormatOf(ImportType type)
{
    return kFormats[static_cast<std::size_t>(type)];
}

std::optional<ImportType> ImportTypeOf(int number)
{
    if (number < 0 || static_cast<std::size_t>(number) >= kFormats.size())
        return std::nullopt;
    return kFormats[static_cast<std::size_t>(number)].type;
}

std::optional<ImportType> ImportTypeNamed(std::string_view option)
{
    const auto found = std::find_if(kFormats.begin(), kFormats.end(),
                                    [option](const FileFormat& f) { return f.option == option; });
    return found != kFormats.end() ? std::optional<ImportType>(found->type) : std::nullopt;
}
