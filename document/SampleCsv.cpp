#include "document/SampleCsv.h"

#include "base/Units.h"
#include "document/ExportFields.h"
#include "document/SampleRows.h"

#include <string>

namespace
{

std::string HeaderLines(const PredictionSummary& s)
{
    std::string text = "# site: ";
    text += s.siteName;
    text += "; latitude_deg ";
    AppendFixed(text, s.latitudeDeg, SampleDecimals::kPosition);
    text += "; longitude_deg ";
    AppendFixed(text, s.longitudeDeg, SampleDecimals::kPosition);
    text += "; height_m ";
    AppendFixed(text, s.heightM, SampleDecimals::kRange);
    text += "\n# almanac: ";
    AppendInteger(text, s.satellites);
    text += " satellites; newest week ";
    AppendInteger(text, s.almanacWeek);
    text += ", toa ";
    AppendInteger(text, s.almanacToa);
    text += " s (";
    AppendIsoTime(text, s.AlmanacEpoch(), 0);
    text += ")\n# epoch: start ";
    AppendIsoTime(text, s.start, s.localMinusUtc);
    if (!s.timeZone.empty())
        text += " " + s.timeZone;
    text += "; duration_h ";
    AppendFixed(text, s.DurationHours(), SampleDecimals::kRange);
    text += "; step_s ";
    AppendFixed(text, s.stepS, SampleDecimals::kTenths);
    text += "; mask_deg ";
    AppendFixed(text, s.maskDeg, SampleDecimals::kTenths);
    text += s.curtain ? "; curtain used" : "; curtain ignored";
    text += "; deselected";
    for (const std::string& label : s.deselected) {
        text += ' ';
        text += label;
    }
    text += s.deselected.empty() ? " none; dop " : "; dop ";
    text += s.dopType;
    text += ' ';
    text += s.dopMode;
    if (s.terrain) {
        text += "\n# terrain: tiles";
        for (const std::string& tile : s.terrain->tiles) {
            text += ' ';
            text += tile;
        }
        text += "; antenna_m ";
        AppendFixed(text, s.terrain->antennaHeightM, SampleDecimals::kTenths + 1);
        text += "; radius_km ";
        AppendFixed(text, s.terrain->radiusM / kMetresPerKilometre, SampleDecimals::kTenths);
        text += "; ground_m ";
        AppendFixed(text, s.terrain->groundHeightM, 0);
    }
    text +=
        "\nlocal_time,utc_time,prn,azimuth_deg,elevation_deg,range_m,range_rate_mps,visible,dop,sat,system";
    text += s.notices ? ",notice\n" : "\n";
    return text;
}

} // namespace

void WriteSampleCsv(const PredictionEngine& engine, std::ostream& out)
{
    const PredictionSummary summary = Summarize(engine);
    std::string text = HeaderLines(summary);
    ForEachSampleRow(engine, [&](const SampleRow& r) {
        text += r.localTime;
        text += ',';
        text += r.utcTime;
        text += ',';
        AppendInteger(text, r.prn);
        text += ',';
        AppendFixed(text, r.azimuthDeg, SampleDecimals::kAngle);
        text += ',';
        AppendFixed(text, r.elevationDeg, SampleDecimals::kAngle);
        text += ',';
        AppendFixed(text, r.rangeM, SampleDecimals::kRange);
        text += ',';
        AppendFixed(text, r.rangeRateMps, SampleDecimals::kRangeRate);
        text += r.visible ? ",1," : ",0,";
        if (r.dop)
            AppendFixed(text, *r.dop, SampleDecimals::kDop);
        text += ',';
        text += RinexId(r.sat);
        text += ',';
        text += SystemName(r.sat.system);
        if (summary.notices) {
            text += ',';
            text += r.notice;
        }
        text += '\n';
    });
    out << text;
}
