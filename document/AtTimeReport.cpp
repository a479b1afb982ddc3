/*
 * Builds the at-time report: each visible satellite's range, range rate, azimuth and elevation at
 * the current sample, the DOP, the out-of-service notices, and the option and data-age captions.
 * ComputeAtTime gathers the table from the engine, and the other functions turn it into headings,
 * cells, system headings and caption pieces. AtTimeText joins these into tab-separated text with
 * CR LF line ends. DataAgePieces feeds both the options line and DataAgeLine.
 */
#include "document/AtTimeReport.h"

#include "base/PrintableText.h"
#include "base/Printf.h"
#include "document/CZeltDoc.h"
#include "document/DataAgeText.h"
#include "document/SatelliteLabel.h"
#include "engine/DopResult.h"
#include "res/StringTable.h"
#include "res/Translatable.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace
{

constexpr const char* kLineEnd = "\r\n";
constexpr double kTenth = 0.1;

// Tabs go only between cells, and each cell is made printable first.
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
    // Walks the available catalogue slots, skipping the ones the user deselected.
    for (int sv = engine.Available().First(); sv >= 0; engine.Available().Next(sv)) {
        if (engine.Deselected().Contains(sv))
            continue;
        const SampleSlot& slot = engine.Sample(sv, kCurrentSlot);
        // An outage is listed when the satellite is at or above the elevation mask, whether or not
        // it passes the visibility test below that decides its row.
        if (const Outage* outage = engine.Outages().At(sv, engine.CurrentTime());
            outage != nullptr && slot.elTenths >= engine.ElevMinTenths())
            table.outOfService.push_back(SatelliteLabel(engine, sv) + " (" + outage->notice + ")");
        if (!engine.IsVisibleNow(sv))
            continue;
        const SatelliteId sat = CatalogueSatellite(sv);
        table.rows.push_back({sat.system, sat.number, SatelliteLabel(engine, sv), slot.rangeM, slot.rangeRate,
                              slot.azTenths, slot.elTenths});
    }
    // With no DOP available at the current sample the table carries 0.
    table.dop = engine.DopAt(kCurrentSlot).value_or(0);
    return table;
}

std::string AtTimeDopText(const PredictionEngine& engine, double dop)
{
    return DopValueCaption(engine.DopType(), engine.DopMode3D(), dop);
}

std::string OutOfServiceText(const AtTimeTable& table)
{
    if (table.outOfService.empty())
        return {};
    std::string text = TranslateText("AtTimeReport", "Out of service:");
    for (std::size_t i = 0; i < table.outOfService.size(); ++i) {
        // The first notice follows the heading after a space, the rest after commas: "Out of
        // service: A (x), B (y)".
        text += i == 0 ? " " : ", ";
        text += table.outOfService[i];
    }
    return text;
}

std::vector<std::string> AtTimeHeadings()
{
    return {LoadString(kIdsSv), LoadString(kIdsRangeM), LoadString(kIdsDopplerMs), LoadString(kIdsAzDeg),
            LoadString(kIdsEvDeg)};
}

std::vector<std::string> AtTimeCells(const AtTimeRow& row)
{
    // Tenths of a degree become degrees: 1234 prints as 123.4.
    return {row.label, Printf("%.2lf", row.rangeM), Printf("%.2lf", row.rangeRate),
            Printf("%.1lf", row.azimuthTenths * kTenth), Printf("%.1lf", row.elevationTenths * kTenth)};
}

std::string SystemHeading(GnssSystem system, int visible)
{
    return Printf(LoadString(kIdsSystemVisible), SystemName(system), visible);
}

int VisibleOf(const AtTimeTable& table, GnssSystem system)
{
    // Counts every row of the system, so a heading's count holds however the rows are ordered.
    return static_cast<int>(std::count_if(table.rows.begin(), table.rows.end(),
                                          [system](const AtTimeRow& row) { return row.system == system; }));
}

std::vector<std::string> DataAgePieces(const CZeltDoc& doc, bool letters)
{
    const PredictionEngine& engine = doc.Engine();
    // Systems whose ages read the same share them, in the order of the systems.
    std::vector<std::pair<std::string, std::string>> groups; // age text (empty: none), systems
    // Systems with no available satellite are left out; a system with no newest data time gets an
    // empty age text.
    for (const GnssSystem system : kGnssSystems) {
        if (engine.Available().OfSystem(system).Empty())
            continue;
        const std::optional<GpsTime> newest = engine.DataOfSystem(system).newest;
        const std::string age =
            newest ? DataAgeText((engine.StartTime() - *newest) / kSecondsPerDay) : std::string();
        std::string name = letters ? std::string(1, SystemLetter(system)) : SystemName(system);
        if (system == GnssSystem::Gps && doc.UsesSampleAlmanac())
            name += std::string(" ") + LoadString(kIdsSampleMark);
        // Systems whose age texts are equal share one piece, joined with "/", in the order they
        // first appear.
        const auto same =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == age; });
        if (same != groups.end())
            same->second += "/" + name;
        else
            groups.emplace_back(age, name);
    }
    std::vector<std::string> pieces;
    pieces.reserve(groups.size() + 2);
    for (const auto& [age, systems] : groups)
        pieces.push_back(
            (age.empty() ? systems : Printf(LoadString(kIdsSystemAge), systems.c_str(), age.c_str())) + ",");
    // The first piece gets the data-age prefix, and the last trailing comma becomes a semicolon:
    // three groups read "prefix A, B, C;".
    if (!pieces.empty()) {
        pieces.front() = std::string(LoadString(kIdsDataAge)) + " " + pieces.front();
        pieces.back().back() = ';';
    }
    return pieces;
}

std::vector<std::string> SystemOptionsPieces(const CZeltDoc& doc, bool letters)
{
    std::vector<std::string> pieces = DataAgePieces(doc, letters);
    // The mask caption follows with its own semicolon, then the obstruction pieces are moved in.
    pieces.push_back(doc.ElevMinCaption() + ";");
    for (std::string& piece : doc.ObstructionPieces())
        pieces.push_back(std::move(piece));
    return pieces;
}

std::string AtTimeOptionsLine(const CZeltDoc& doc)
{
    // When only one system is shown, the document's single options caption is used instead of the
    // pieces.
    if (!ShowsOtherSystems(doc.Engine()))
        return doc.OptionsCaption();
    std::string line;
    for (const std::string& piece : SystemOptionsPieces(doc, false))
        line += (line.empty() ? "" : " ") + piece;
    return line;
}

std::string AtTimeText(const CZeltDoc& doc)
{
    const AtTimeTable table = ComputeAtTime(doc.Engine());
    std::string text;
    text += std::string(LoadString(kIdsTitleAtTime)) + kLineEnd;
    // The site's name is the user's own text, from a dialog, an option or a file.
    text += PrintableText(doc.SiteCaption()) + kLineEnd;
    text += PrintableText(doc.EpochCaption()) + kLineEnd;
    text += PrintableText(AtTimeOptionsLine(doc)) + kLineEnd + kLineEnd;
    text += PrintableText(doc.TimeCaption(doc.Engine().CurrentTime())) + kLineEnd + kLineEnd;
    text += AtTimeDopText(doc.Engine(), table.dop) + kLineEnd;
    text += OutOfServiceText(table) + kLineEnd;
    text += JoinCells(AtTimeHeadings()) + kLineEnd;
    const bool grouped = ShowsOtherSystems(doc.Engine());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const AtTimeRow& row = table.rows[i];
        // A heading starts wherever the system differs from the previous row, so rows in system
        // order get one heading per system.
        if (grouped && (i == 0 || table.rows[i - 1].system != row.system))
            text += SystemHeading(row.system, VisibleOf(table, row.system)) + kLineEnd;
        text += JoinCells(AtTimeCells(row)) + kLineEnd;
    }
    return text;
}

std::string DataAgeLine(const CZeltDoc& doc)
{
    std::string line;
    for (const std::string& piece : DataAgePieces(doc, false))
        line += (line.empty() ? "" : " ") + piece;
    if (!line.empty())
        line.pop_back(); // the separator before the mask, which this line does not give
    return line;
}
