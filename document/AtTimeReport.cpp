#include "document/AtTimeReport.h"

#include "base/PrintableText.h"
#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/SatelliteLabel.h"
#include "engine/DopResult.h"
#include "res/StringTable.h"

namespace
{

constexpr const char* kLineEnd = "\r\n";
constexpr double kTenth = 0.1;

std::string JoinCells(const std::vector<std::string>& cells)
{
    std::string line;
    for (const std::string& cell : cells) {
        if (!line.empty())
            line += '\t';
        line += PrintableText(cell);
    }
    return line;
}

} // namespace

AtTimeTable ComputeAtTime(const PredictionEngine& engine)
{
    AtTimeTable table;
    for (int sv = engine.available.First(); sv >= 0; engine.available.Next(sv)) {
        if (engine.deselected.Contains(sv) || !engine.IsVisibleNow(sv))
            continue;
        const SampleSlot& slot = engine.Sample(sv, kCurrentSlot);
        table.rows.push_back({CatalogueSatellite(sv).number, SatelliteLabel(engine, sv), slot.rangeM,
                              slot.rangeRate, slot.azTenths, slot.elTenths});
    }
    table.dop = engine.DopAt(kCurrentSlot).value_or(0);
    return table;
}

std::string AtTimeDopText(const PredictionEngine& engine, double dop)
{
    return DopValueCaption(engine.dopType, engine.dopMode3D, dop);
}

std::vector<std::string> AtTimeHeadings()
{
    return {LoadString(kIdsSv), LoadString(kIdsRangeM), LoadString(kIdsDopplerMs), LoadString(kIdsAzDeg),
            LoadString(kIdsEvDeg)};
}

std::vector<std::string> AtTimeCells(const AtTimeRow& row)
{
    return {row.label, Printf("%.2lf", row.rangeM), Printf("%.2lf", row.rangeRate),
            Printf("%.1lf", row.azimuthTenths * kTenth), Printf("%.1lf", row.elevationTenths * kTenth)};
}

std::string AtTimeText(const CZeltDoc& doc)
{
    const AtTimeTable table = ComputeAtTime(doc.Engine());
    std::string text;
    text += std::string(LoadString(kIdsTitleAtTime)) + kLineEnd;
    // The site's name is the user's own text, from a dialog, an option or a file.
    text += PrintableText(doc.SiteCaption()) + kLineEnd;
    text += PrintableText(doc.EpochCaption()) + kLineEnd;
    text += PrintableText(doc.OptionsCaption()) + kLineEnd + kLineEnd;
    text += PrintableText(doc.TimeCaption(doc.Engine().currentTime)) + kLineEnd + kLineEnd;
    text += AtTimeDopText(doc.Engine(), table.dop) + kLineEnd + kLineEnd;
    text += JoinCells(AtTimeHeadings()) + kLineEnd;
    for (const AtTimeRow& row : table.rows)
        text += JoinCells(AtTimeCells(row)) + kLineEnd;
    return text;
}
