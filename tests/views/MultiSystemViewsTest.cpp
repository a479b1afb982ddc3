#include "MultiSystemFixture.h"

#include "base/Printf.h"
#include "document/AlmanacPage.h"
#include "document/AtTimeReport.h"
#include "views/PlotStyle.h"
#include "views/ViewHeader.h"
#include "views/ViewRenderers.h"
#include "views/ViewTable.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace
{

// The age in days that the pieces of the options line give each system: "GPS/Galileo -0.9 d,".
std::map<std::string, double> AgesOf(const std::vector<std::string>& pieces)
{
    std::map<std::string, double> ages;
    for (std::string piece : pieces) {
        const std::string prefix = "Data age: ";
        if (piece.starts_with(prefix))
            piece.erase(0, prefix.size());
        const std::size_t blank = piece.find(' ');
        if (blank == std::string::npos || (!piece.ends_with(" d,") && !piece.ends_with(" d;")))
            continue;
        const double age = std::strtod(piece.c_str() + blank + 1, nullptr);
        std::istringstream systems(piece.substr(0, blank));
        for (std::string system; std::getline(systems, system, '/');)
            ages[system] = age;
    }
    return ages;
}

// The texts of a page but the At Time table's column headings: they stand where the GPS layout has
// always put them, clear of each other in proportional fonts; in the recording canvas's cells of
// "0" two of them touch.
std::vector<CanvasCall> TextsButColumnHeadings(const RecordingCanvas& canvas)
{
    const std::vector<std::string> headings = AtTimeHeadings();
    std::vector<CanvasCall> texts;
    for (const CanvasCall& text : canvas.Texts()) {
        if (std::find(headings.begin(), headings.end(), text.text) == headings.end())
            texts.push_back(text);
    }
    return texts;
}

constexpr double kAgeDecimal = 0.05; // ages are written to a tenth of a day

} // namespace

// The caption block names each shown system with the age of its data at the epoch's start: three
// days later, every age is three days more.
TEST_F(MultiSystemTest, TheCaptionsGiveEachShownSystemTheAgeOfItsData)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    const std::map<std::string, double> ages = AgesOf(SystemOptionsPieces(doc, false));
    ASSERT_EQ(ages.size(), 6u);
    for (const GnssSystem system : kGnssSystems)
        EXPECT_TRUE(ages.contains(SystemName(system))) << SystemName(system);
    // The file's records run to the end of the day the epoch starts with.
    for (const auto& [system, age] : ages) {
        EXPECT_GE(age, -1.05) << system;
        EXPECT_LE(age, -0.5) << system;
    }

    const PredictionEngine& engine = doc.Engine();
    doc.OnEpochConfirmed(engine.TimeZone().ToLocal(engine.StartTime()) + 3 * kSecondsPerDay,
                         engine.Duration());
    const std::map<std::string, double> later = AgesOf(SystemOptionsPieces(doc, false));
    ASSERT_EQ(later.size(), ages.size());
    for (const auto& [system, age] : ages)
        EXPECT_NEAR(later.at(system), age + 3, kAgeDecimal) << system;
    const std::map<std::string, double> letters = AgesOf(SystemOptionsPieces(doc, true));
    EXPECT_NEAR(letters.at("G"), later.at("GPS"), 1e-9);
    EXPECT_NEAR(letters.at("I"), later.at("NavIC"), 1e-9);
}

// The data ages and the options keep within the paper and within the block's five lines: on one
// line where the paper is wide, wrapped onto the warning's line when there is no warning, and by
// the systems' letters, each age named once, when the warning takes that line.
TEST_F(MultiSystemTest, TheCaptionsKeepToTheBlockAndThePaper)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    const std::string warning = doc.OrbitDataWarning();
    ASSERT_NE(warning.find("ORBIT DATA OF R"), std::string::npos)
        << "a GLONASS satellite's records end early";
    SystemSelection withoutGlonass = kAllSystems;
    withoutGlonass[static_cast<std::size_t>(GnssSystem::Glonass)] = false;
    RecordingCanvas canvas(CanvasTarget::kPrinter);
    const struct {
        bool glonass;
        Rect paper;
        std::vector<std::string> options;
    } cases[] = {
        {true,
         kA4Page,
         {"Data age: GPS/GLONASS/Galileo/BeiDou/QZSS/NavIC -1.0 d; Ev Min: 5.0 deg; Curtain ignored"}},
        {true, kSmallPage, {"Data age: G/R/E/C/J/I -1.0 d; Ev Min: 5.0 deg; Curtain ignored"}},
        {false,
         kSmallPage,
         {"Data age: GPS/Galileo/BeiDou/QZSS/NavIC -1.0 d; Ev Min: 5.0 deg;", "Curtain ignored"}},
    };
    for (const auto& c : cases) {
        doc.OnSystemsConfirmed(c.glonass ? kAllSystems : withoutGlonass);
        const std::vector<CaptionLine> lines = CaptionLines(doc, canvas, c.paper.Width());
        ASSERT_EQ(lines.size(), 2 + c.options.size() + (c.glonass ? 1 : 0));
        EXPECT_EQ(lines[0].text, doc.SiteCaption());
        EXPECT_EQ(lines[1].text, doc.EpochCaption());
        for (std::size_t i = 0; i < c.options.size(); ++i) {
            EXPECT_EQ(lines[2 + i].text, c.options[i]);
            EXPECT_EQ(lines[2 + i].color, kBlack);
            EXPECT_LE(canvas.GetTextExtent(lines[2 + i].text).cx, c.paper.Width()) << lines[2 + i].text;
        }
        if (c.glonass) {
            EXPECT_EQ(lines.back().text, warning);
            EXPECT_EQ(lines.back().color, kRed);
        }
    }
}

// Every page of the Schedule, the At Time page and the Almanac pages: no text covers another, on A4
// and on a small label alike.
TEST_F(MultiSystemTest, NoTwoTextsCoverEachOtherInTheTablesAndTheSchedule)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    for (const Rect& paper : {kA4Page, kSmallPage}) {
        for (const int view : {kViewSchedule, kViewAtTime, kViewAlmanac}) {
            RecordingCanvas measuring(CanvasTarget::kPrinter);
            const int pages = PageCountByIndex(view, doc, measuring, paper);
            for (int page = 1; page <= pages; ++page) {
                RecordingCanvas canvas(CanvasTarget::kPrinter);
                DrawPageByIndex(view, doc, canvas, paper, page);
                EXPECT_GT(canvas.Texts().size(), 15u) << "view " << view;
                EXPECT_EQ(OverlappingTexts(TextsButColumnHeadings(canvas)), "")
                    << "view " << view << " page " << page << " on " << paper.right << " x " << paper.bottom;
            }
        }
    }
}

// Every satellite of every system has its page with its record's fields; BeiDou's time of
// applicability is in BeiDou time, whose hours its records start on, and in BeiDou weeks.
TEST_F(MultiSystemTest, EveryAvailableSatelliteHasAnAlmanacPageInItsOwnTimeScale)
{
    CZeltDoc& doc = MakeSingaporeDocument();
    const SvSet& available = doc.Engine().Available();
    ASSERT_EQ(available.Count(), 133);
    constexpr int kBeiDouWeekOfTheFile = 887; // 2023-01-01 is GPS week 2243
    int beidou = 0;
    for (int sv = available.First(); sv >= 0; available.Next(sv)) {
        const AlmanacPage page = MakeAlmanacPage(doc, sv);
        const std::string id = RinexId(CatalogueSatellite(sv));
        ASSERT_GE(page.lines.size(), 9u) << id;
        EXPECT_EQ(page.lines[0].second, id);
        EXPECT_EQ(page.title, Printf("Prediction - Almanac ( %d / %d )", available.Ordinal(sv) + 1, 133));
        // Every week but GPS's names its time scale.
        const std::string weekLabel = page.lines[page.lines.size() - 2].first;
        if (CatalogueSystem(sv) == GnssSystem::Gps)
            EXPECT_EQ(weekLabel, "Week :") << id;
        else
            EXPECT_EQ(weekLabel, CatalogueSystem(sv) == GnssSystem::BeiDou ? "Week (BDT) :" : "Week (GPS) :")
                << id;
        if (CatalogueSystem(sv) != GnssSystem::BeiDou)
            continue;
        ++beidou;
        const auto field = [&](const std::string& label) {
            for (const auto& [name, value] : page.lines) {
                if (name == label)
                    return std::atol(value.c_str());
            }
            ADD_FAILURE() << label << " missing on " << id;
            return -1L;
        };
        EXPECT_EQ(field("Time of Applicability (s) :") % 1800, 0) << id;
        const long week = field("Week (BDT) :");
        EXPECT_TRUE(week == kBeiDouWeekOfTheFile || week == kBeiDouWeekOfTheFile - 1)
            << id << " week " << week;
    }
    EXPECT_EQ(beidou, 43);
}
