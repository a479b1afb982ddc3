#include "document/SampleJson.h"

#include "base/Units.h"
#include "document/ExportFields.h"
#include "document/SampleRows.h"

#include <cmath>
#include <string>

namespace
{

// JSON has no NaN or infinity: those become null.
void AppendNumber(std::string& out, double value, int decimals)
{
    if (std::isfinite(value))
        AppendFixed(out, value, decimals);
    else
        out += "null";
}

void AppendMember(std::string& out, const char* name)
{
    out += '"';
    out += name;
    out += "\": ";
}

std::string Head(const PredictionSummary& s)
{
    std::string text = "{\n  \"site\": {";
    AppendMember(text, "name");
    AppendJsonString(text, s.siteName);
    text += ", ";
    AppendMember(text, "latitude_deg");
    AppendNumber(text, s.latitudeDeg, SampleDecimals::kPosition);
    text += ", ";
    AppendMember(text, "longitude_deg");
    AppendNumber(text, s.longitudeDeg, SampleDecimals::kPosition);
    text += ", ";
    AppendMember(text, "height_m");
    AppendNumber(text, s.heightM, SampleDecimals::kRange);
    text += "},\n  \"almanac\": {";
    AppendMember(text, "satellites");
    AppendInteger(text, s.satellites);
    text += ", ";
    AppendMember(text, "week");
    AppendInteger(text, s.almanacWeek);
    text += ", ";
    AppendMember(text, "toa_s");
    AppendInteger(text, s.almanacToa);
    text += ", ";
    AppendMember(text, "epoch_utc");
    AppendJsonString(text, IsoTime(s.AlmanacEpoch(), 0));
    text += "},\n  \"settings\": {";
    AppendMember(text, "start_local");
    AppendJsonString(text, IsoTime(s.start, s.localMinusUtc));
    text += ", ";
    AppendMember(text, "start_utc");
    AppendJsonString(text, IsoTime(s.start, 0));
    text += ", ";
    AppendMember(text, "duration_h");
    AppendNumber(text, s.DurationHours(), SampleDecimals::kRange);
    text += ", ";
    AppendMember(text, "step_s");
    AppendNumber(text, s.stepS, SampleDecimals::kTenths);
    text += ", ";
    AppendMember(text, "local_minus_utc_s");
    AppendNumber(text, s.localMinusUtc, 0);
    text += ", ";
    // A named zone changes its offset; each time carries the offset that applies to it.
    if (!s.timeZone.empty()) {
        AppendMember(text, "time_zone");
        AppendJsonString(text, s.timeZone);
        text += ", ";
    }
    AppendMember(text, "mask_deg");
    AppendNumber(text, s.maskDeg, SampleDecimals::kTenths);
    text += ", ";
    AppendMember(text, "curtain");
    text += s.curtain ? "true" : "false";
    text += ", ";
    if (s.terrain) {
        AppendMember(text, "terrain");
        text += '{';
        AppendMember(text, "tiles");
        text += '[';
        for (std::size_t i = 0; i < s.terrain->tiles.size(); ++i) {
            text += i == 0 ? "" : ", ";
            AppendJsonString(text, s.terrain->tiles[i]);
        }
        text += "], ";
        AppendMember(text, "antenna_m");
        AppendNumber(text, s.terrain->antennaHeightM, SampleDecimals::kTenths + 1);
        text += ", ";
        AppendMember(text, "radius_km");
        AppendNumber(text, s.terrain->radiusM / kMetresPerKilometre, SampleDecimals::kTenths);
        text += ", ";
        AppendMember(text, "ground_m");
        AppendNumber(text, s.terrain->groundHeightM, 0);
        text += "}, ";
    }
    AppendMember(text, "deselected");
    text += '[';
    // GPS PRNs alone are numbers, as they always were; with other systems, RINEX ids.
    for (std::size_t i = 0; i < s.deselected.size(); ++i) {
        text += i == 0 ? "" : ", ";
        const std::string& label = s.deselected[i];
        if (label.find_first_not_of("0123456789") == std::string::npos)
            text += label;
        else
            AppendJsonString(text, label);
    }
    text += "], ";
    AppendMember(text, "dop_type");
    AppendJsonString(text, s.dopType);
    text += ", ";
    AppendMember(text, "dop_mode");
    AppendJsonString(text, s.dopMode);
    text += "},\n  \"rows\": [";
    return text;
}

} // namespace

void WriteSampleJson(const PredictionEngine& engine, std::ostream& out)
{
    const PredictionSummary summary = Summarize(engine);
    std::string text = Head(summary);
    const char* separator = "\n    {";
    ForEachSampleRow(engine, [&](const SampleRow& r) {
        text += separator;
        separator = ",\n    {";
        AppendMember(text, "local_time");
        AppendJsonString(text, r.localTime);
        text += ", ";
        AppendMember(text, "utc_time");
        AppendJsonString(text, r.utcTime);
        text += ", ";
        AppendMember(text, "prn");
        AppendInteger(text, r.prn);
        text += ", ";
        AppendMember(text, "azimuth_deg");
        AppendNumber(text, r.azimuthDeg, SampleDecimals::kAngle);
        text += ", ";
        AppendMember(text, "elevation_deg");
        AppendNumber(text, r.elevationDeg, SampleDecimals::kAngle);
        text += ", ";
        AppendMember(text, "range_m");
        AppendNumber(text, r.rangeM, SampleDecimals::kRange);
        text += ", ";
        AppendMember(text, "range_rate_mps");
        AppendNumber(text, r.rangeRateMps, SampleDecimals::kRangeRate);
        text += ", ";
        AppendMember(text, "visible");
        text += r.visible ? "true" : "false";
        text += ", ";
        AppendMember(text, "dop");
        if (r.dop)
            AppendNumber(text, *r.dop, SampleDecimals::kDop);
        else
            text += "null";
        text += ", ";
        AppendMember(text, "sat");
        AppendJsonString(text, RinexId(r.sat));
        text += ", ";
        AppendMember(text, "system");
        AppendJsonString(text, SystemName(r.sat.system));
        if (summary.notices) {
            text += ", ";
            AppendMember(text, "notice");
            AppendJsonString(text, r.notice);
        }
        text += '}';
    });
    text += "\n  ]\n}\n";
    out << text;
}
