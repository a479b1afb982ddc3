#pragma once

#include "almanac/AlmanacImport.h"
#include "app/WindowReport.h"
#include "document/Clock.h"
#include "document/Setting.h"
#include "engine/PredictionEngine.h"
#include "engine/SvSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A site given on the command line: decimal degrees (north and east positive), metres and a name.
struct SiteOption {
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    double heightM = 0;
    std::string name = "Unnamed";
};

enum class TextReport { AtTime, Almanac };

// Everything the command line can ask for. Unset options leave the stored settings in force.
struct CommandLineOptions {
    std::vector<std::string> almanacPaths; // imported in turn, each replacing the systems it holds
    std::optional<ImportType> format;
    std::optional<SiteOption> site;
    std::optional<std::string> siteFile;
    std::optional<LocalDateTime> start;
    std::optional<double> durationS;
    std::optional<double> localMinusUtcS;
    std::optional<std::string> timeZoneId; // --tz by name, an IANA id the system knows
    std::optional<LocalDateTime> time;
    std::optional<int> maskTenths;
    std::optional<SvSet> deselected;
    std::optional<SystemSelection> systems; // --systems; every system with data when not given
    bool useCurtain = false;
    bool help = false;
    bool version = false;
    std::optional<int> dopType;
    bool dop2D = false;
    std::optional<TextReport> text;
    std::optional<int> renderView; // a view index
    std::optional<std::string> outPath;
    std::optional<std::pair<double, double>> pageSizeMm;
    std::optional<std::string> reportPath;
    std::optional<std::string> csvPath;
    std::optional<std::string> jsonPath;
    std::optional<std::string> horizonPath; // the curtain's polygons from a horizon file
    std::vector<std::string> terrainPaths;  // elevation tiles
    std::optional<double> antennaHeightM;
    std::optional<double> terrainRadiusM;
    std::optional<std::string> writeHorizonPath;
    bool windows = false;
    WindowOptions windowOptions;
    std::optional<std::string> language;          // --lang: the texts' language instead of the system's
    bool update = false;                          // --update: download the sources of the settings
    std::optional<SystemSelection> updateSystems; // --update's systems; every system when not given
    std::vector<std::string> sourceAddresses;     // --source: download these addresses instead

    // True when an output option asks for a headless run.
    bool Headless() const
    {
        return text || renderView || reportPath || csvPath || jsonPath || windows || writeHorizonPath;
    }
    // True when orbit data are to be downloaded, without a window.
    bool Updates() const { return update || !sourceAddresses.empty(); }
};

struct CommandLineParse {
    CommandLineOptions options;
    std::string error; // one line naming the option; empty when the line was usable
};

CommandLineParse ParseCommandLine(const std::vector<std::string>& arguments);

// The value parsers, each returning nothing for a text it cannot use.
std::optional<SiteOption> ParseSiteValue(const std::string& text);
std::optional<LocalDateTime> ParseDateTimeValue(const std::string& text);
std::optional<double> ParseDurationHoursValue(const std::string& text);
std::optional<double> ParseTimeZoneValue(const std::string& text);
// A time zone's IANA id (Europe/Berlin) that the system knows.
std::optional<std::string> ParseTimeZoneIdValue(const std::string& text);
std::optional<int> ParseMaskValue(const std::string& text);
std::optional<SvSet> ParseDeselectValue(const std::string& text);
std::optional<SystemSelection> ParseSystemsValue(const std::string& text);
std::optional<int> ParseDopValue(const std::string& text);
std::optional<ImportType> ParseFormatValue(const std::string& text);
std::optional<std::pair<double, double>> ParseSizeValue(const std::string& text);
std::optional<int> ParseWholeValue(const std::string& text, const IntSetting& setting);
// A number in the setting's shown unit, within its range, in the stored unit.
std::optional<double> ParseSettingValue(const std::string& text, const DoubleSetting& setting);
std::optional<WindowFormat> ParseWindowFormatValue(const std::string& text);
// An http, https or file address.
std::optional<std::string> ParseSourceValue(const std::string& text);
// A language code: "fr", "fr_FR" or "fr-FR".
std::optional<std::string> ParseLanguageValue(const std::string& text);
