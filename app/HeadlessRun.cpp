/*
 * Carries out a command-line run without a window. RunHeadless builds a Run whose CZeltDoc works
 * over a ReadOnlyProfile made from the stored profile and a ConsoleUi on the error stream. Execute
 * imports the almanac files, then applies the site, horizon, times, display options and terrain
 * through the document's own commands. It then prints warnings, writes each requested output, and
 * maps the first failure to an exit status. Failures are reported on the error stream after a
 * "zeltplan:" prefix.
 */
#include "app/HeadlessRun.h"
#include "base/AngleUnits.h"

#include "almanac/SilentImportProgress.h"
#include "app/ConsoleUi.h"
#include "base/OutputFile.h"
#include "base/PrintableText.h"
#include "document/AlmanacPage.h"
#include "document/AtTimeReport.h"
#include "document/CZeltDoc.h"
#include "document/ReadOnlyProfile.h"
#include "document/SampleCsv.h"
#include "document/SampleJson.h"
#include "engine/DopResult.h"
#include "engine/HorizonMask.h"
#include "platform/QtTimeZones.h"
#include "platform/ViewExport.h"
#include "res/StringTable.h"
#include "views/ViewTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <vector>

namespace
{

// --mask arrives in tenths of a degree: 105 tenths become 10.5 degrees.
constexpr double kTenthsPerDegree = 10.0;

// The local date and clock fields are converted as they stand, so the result is a local instant;
// callers pass it through the time zone's ToUtc when they need UTC.
GpsTime LocalGpsTime(const LocalDateTime& t)
{
    return DateTimeToGpsTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

class Run
{
  public:
    // Member order matters here: profile_ and ui_ are declared before doc_, so they exist when
    // doc_ is given references to them. Two document flags depend on whether any file brings orbit
    // data and on whether --site or --site-file was given.
    Run(const CommandLineOptions& options, const HeadlessServices& services)
        : options_(options), services_(services), profile_(services.storedProfile), ui_(services.err),
          doc_(DocumentServices{profile_, ui_, services.locale, services.clock, services.dataFolder,
                                !GivesOrbitData(options), !options.site && !options.siteFile, false,
                                &SystemTimeZones()})
    {
    }

    int Execute()
    {
        if (!CheckDrawingFiles())
            return kExitUnusableOptions;
        doc_.OnNewDocument();
        bool damaged = false;
        // Files are imported in the order given, and a later file can replace what earlier ones
        // loaded. The first file that fails stops the run, and `damaged` records whether any file
        // had skipped records.
        for (const std::string& path : options_.almanacPaths) {
            if (!ImportAlmanac(path))
                return kExitUnusableAlmanac;
            damaged = damaged || doc_.LastImportSkipped().Any();
        }
        // The site is applied before the horizon, which edits the site then in force, and both
        // come before the times and display options; evaluation stops at the first step that
        // fails.
        if (!ApplySite() || !ApplyHorizon() || !ApplyTimes() || !ApplyOptions())
            return kExitUnusableOptions;
        if (const int terrain = ApplyTerrain(); terrain != kExitDone)
            return terrain;
        // A stored-data warning also turns the status into kExitDamagedAlmanac; the terrain, age
        // and orbit-extension warnings are only printed.
        if (const std::string stored = doc_.StoredDataWarning(); !stored.empty()) {
            services_.err << "zeltplan: " << PrintableText(stored) << "\n";
            damaged = true;
        }
        if (const std::string& terrain = doc_.TerrainWarning(); !terrain.empty())
            services_.err << "zeltplan: " << PrintableText(terrain) << "\n";
        if (const std::string age = doc_.AlmanacAgeWarning(); !age.empty())
            services_.err << "zeltplan: " << age << "\n";
        if (const std::string extended = doc_.OrbitExtensionWarning(); !extended.empty())
            services_.err << "zeltplan: " << extended << "\n";
        // Outputs are written in this fixed order, and the first that cannot be written ends the
        // run with the later ones unwritten; the text and windows outputs report no failure.
        if (options_.text)
            WriteText();
        if (options_.csvPath && !WriteSamples("--csv", *options_.csvPath, WriteSampleCsv))
            return kExitUnwritableOutput;
        if (options_.jsonPath && !WriteSamples("--json", *options_.jsonPath, WriteSampleJson))
            return kExitUnwritableOutput;
        if (options_.renderView && !WriteView())
            return kExitUnwritableOutput;
        if (options_.reportPath && !WriteReport())
            return kExitUnwritableOutput;
        if (options_.writeHorizonPath && !WriteHorizon())
            return kExitUnwritableOutput;
        if (options_.windows)
            ReportWindows(doc_, options_.windowOptions, services_.out, services_.err);
        // Said once the outputs are written, so that a failure stays the one line of a failed run.
        if (doc_.UsesSampleAlmanac())
            services_.err << "zeltplan: " << LoadString(kIdsSampleWarning) << "\n";
        return damaged ? kExitDamagedAlmanac : kExitDone;
    }

  private:
    bool Fail(const std::string& option, const std::string& reason)
    {
        services_.err << "zeltplan: " << option << ": " << PrintableText(reason) << "\n";
        return false;
    }

    static ImportType TypeOf(const CommandLineOptions& options, const std::string& path)
    {
        // --format overrides the guess for every file.
        return options.format.value_or(GuessImportType(path, ImportType::Sem));
    }

    // Notice files add to the stored orbit data; any other file replaces them.
    static bool GivesOrbitData(const CommandLineOptions& options)
    {
        // A list of notice files only, or no files at all, gives false; any other file among them
        // gives true.
        return std::any_of(options.almanacPaths.begin(), options.almanacPaths.end(),
                           [&](const std::string& path) { return !IsNoticeType(TypeOf(options, path)); });
    }

    bool ImportAlmanac(const std::string& path)
    {
        const ImportType type = TypeOf(options_, path);
        SilentImportProgress progress;
        std::string error;
        const bool imported = doc_.OnOpenDocument(path, type, progress, error);
        const SkippedRecords& skipped = doc_.LastImportSkipped();
        // Skipped-record, left-out and correction lines are printed only after a successful
        // import; a failed import prints a single line.
        if (imported && skipped.Any())
            services_.err << "zeltplan: " << PrintableText(path + ": " + SkippedRecordsText(skipped)) << "\n";
        if (const std::string leftOut = LeftOutRecordsText(skipped); imported && !leftOut.empty())
            services_.err << "zeltplan: " << PrintableText(path + ": " + leftOut) << "\n";
        if (const std::string warning = doc_.LastImportCorrectionWarning(); imported && !warning.empty())
            services_.err << "zeltplan: " << PrintableText(warning) << "\n";
        if (imported)
            return true;
        // When the import gives no reason, the line names the file and adds the skipped-record
        // text if any records were skipped.
        if (error.empty())
            error = path + " holds no usable almanac" +
                    (skipped.Any() ? " (" + SkippedRecordsText(skipped) + ")" : std::string());
        services_.err << "zeltplan: " << PrintableText(error) << "\n";
        return false;
    }

    bool ApplySite()
    {
        // --site wins over --site-file when both are given; degrees become radians, so 45 degrees
        // is about 0.785.
        if (options_.site) {
            SiteRecord site;
            site.name = options_.site->name;
            site.latitude = options_.site->latitudeDeg * kRadiansPerDegree;
            site.longitude = options_.site->longitudeDeg * kRadiansPerDegree;
            site.altitude = options_.site->heightM;
            doc_.OnSiteConfirmed(site);
        } else if (options_.siteFile) {
            const auto site = ReadSiteFile(*options_.siteFile);
            if (!site)
                return Fail("--site-file", *options_.siteFile + " is not a readable site file");
            doc_.OnSiteConfirmed(*site);
        }
        return true;
    }

    // The horizon replaces the curtain's polygons; the curtain keeps its lower limit.
    bool ApplyHorizon()
    {
        if (!options_.horizonPath)
            return true;
        std::vector<HorizonPoint> points;
        std::string error;
        if (!ReadHorizonFile(*options_.horizonPath, points, error))
            return Fail("--horizon", error);
        SiteRecord site = doc_.Site();
        // All the horizon points become one obstruction, which replaces every polygon of the
        // current site's curtain.
        site.curtain.obstructions = {HorizonObstruction(points)};
        doc_.OnSiteConfirmed(site);
        return true;
    }

    // The tiles of --terrain, or those in use at the stored site, with the reach the options set.
    // A tile that cannot be read is a file fault; tiles that give the site no horizon, or a reach
    // without tiles, are faults of the options.
    int ApplyTerrain()
    {
        // Nothing is done without a terrain option. When only --antenna-height or --terrain-radius
        // is given, the tiles in use at the stored site are kept.
        if (options_.terrainPaths.empty() && !options_.antennaHeightM && !options_.terrainRadiusM)
            return kExitDone;
        TerrainChoice choice = doc_.Terrain();
        if (!options_.terrainPaths.empty())
            choice.tiles = options_.terrainPaths;
        if (choice.tiles.empty()) {
            // The message names --antenna-height when it was given and --terrain-radius otherwise,
            // since one of the two must be set to reach this point.
            Fail(options_.antennaHeightM ? "--antenna-height" : "--terrain-radius",
                 "needs elevation tiles: --terrain FILE...");
            return kExitUnusableOptions;
        }
        // Values left unset keep the stored reach.
        choice.reach.antennaHeightM = options_.antennaHeightM.value_or(choice.reach.antennaHeightM);
        choice.reach.radiusM = options_.terrainRadiusM.value_or(choice.reach.radiusM);
        std::string error;
        const CZeltDoc::TerrainFailure failure = doc_.OnTerrainConfirmed(choice, error);
        if (failure == CZeltDoc::TerrainFailure::kNone)
            return kExitDone;
        Fail("--terrain", error);
        // An unreadable tile counts as an input-file failure, like a bad almanac; any other
        // terrain failure is blamed on the options.
        return failure == CZeltDoc::TerrainFailure::kTileUnreadable ? kExitUnusableAlmanac
                                                                    : kExitUnusableOptions;
    }

    bool ApplyTimes()
    {
        // `engine` refers into the document, so after each confirm below it shows the updated zone
        // and epoch.
        const PredictionEngine& engine = doc_.Engine();
        // If both fields are set, the named zone, applied second, prevails.
        if (options_.localMinusUtcS)
            doc_.OnTimeZoneConfirmed(*options_.localMinusUtcS);
        if (options_.timeZoneId) {
            const auto zone = SystemTimeZones().Find(*options_.timeZoneId);
            if (!zone)
                return Fail("--tz", *options_.timeZoneId + " is not a time zone that this system knows");
            doc_.OnTimeZoneConfirmed(*zone);
        }
        // Without --start the stored start, held in UTC, is turned into local time, so both
        // branches give a local instant.
        const GpsTime localStart =
            options_.start ? LocalGpsTime(*options_.start) : engine.TimeZone().ToLocal(engine.StartTime());
        // The orbits count time from the GPS epoch: nothing can be predicted before it.
        if (engine.TimeZone().ToUtc(localStart) < 0)
            return Fail("--start", "must not lie before the GPS epoch, 1980-01-06 00:00 UTC");
        // --duration is held in seconds here; without it the stored length stays.
        doc_.OnEpochConfirmed(localStart, options_.durationS.value_or(engine.Duration()));
        if (options_.time) {
            const GpsTime utc = engine.TimeZone().ToUtc(LocalGpsTime(*options_.time));
            // Both ends count as inside: with a 00:00 start and 12 hours, 12:00 passes and 12:01
            // fails.
            if (utc < engine.StartTime() || utc > engine.StartTime() + engine.Duration())
                return Fail("--time", "must lie within the epoch, from " + LocalText(engine.StartTime()) +
                                          " to " + LocalText(engine.StartTime() + engine.Duration()));
            doc_.OnCurrentTimeConfirmed(LocalGpsTime(*options_.time));
        }
        return true;
    }

    // The options go through the same commands as the menus, with their rules.
    bool ApplyOptions()
    {
        const PredictionEngine& engine = doc_.Engine();
        if (options_.maskTenths)
            doc_.OnElevMinConfirmed(*options_.maskTenths / kTenthsPerDegree);
        if (options_.systems)
            doc_.OnSystemsConfirmed(*options_.systems);
        if (options_.deselected)
            doc_.OnSvsConfirmed(engine.Available(), *options_.deselected);
        // OnUseCurtain is called only while the curtain is off, so a curtain already on stays on;
        // --horizon turns it on as well.
        if ((options_.useCurtain || options_.horizonPath) && engine.UseCurtain() == 0)
            doc_.OnUseCurtain();
        if (options_.dopType) {
            // Asking for VDOP asks for the mode that has it.
            if (*options_.dopType == kDopVdop)
                doc_.OnDopMode3D();
            doc_.OnDopType(*options_.dopType);
        }
        // This check follows --dop, so "--dop vdop --2d" is refused, while "--dop pdop --2d"
        // passes even when the stored type is VDOP.
        if (options_.dop2D) {
            if (engine.DopType() == kDopVdop)
                return Fail(
                    "--2d",
                    "the stored DOP type is VDOP, which has no 2D+T value; choose another with --dop");
            doc_.OnDopMode2D();
        }
        return true;
    }

    void WriteText()
    {
        if (*options_.text == TextReport::AtTime) {
            services_.out << AtTimeText(doc_);
            return;
        }
        // Each system's data age heads the pages.
        if (const std::string ages = DataAgeLine(doc_); !ages.empty())
            services_.out << PrintableText(ages) << "\r\n\r\n";
        const SvSet& available = doc_.Engine().Available();
        // With no satellite available, a single page is asked for with -1; otherwise one page is
        // printed per available satellite, in set order.
        if (available.Count() == 0)
            services_.out << AlmanacPageText(doc_, -1);
        for (int sv = available.First(); sv >= 0; available.Next(sv))
            services_.out << AlmanacPageText(doc_, sv);
    }

    // Written whole in memory first, so that a full disk leaves the previous file as it was.
    bool WriteSamples(const char* option, const std::string& path,
                      void (*write)(const PredictionEngine&, std::ostream&))
    {
        // The writer is WriteSampleCsv or WriteSampleJson; its bytes reach WriteOutputFile as one
        // span.
        std::ostringstream text;
        write(doc_.Engine(), text);
        const std::string bytes = text.str();
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        std::string reason;
        if (!WriteOutputFile(path, std::span(data, bytes.size()), services_.out, reason))
            return Fail(option, "cannot write " + path + ": " + reason);
        return true;
    }

    // The file types are known before any work is done.
    bool CheckDrawingFiles()
    {
        // --out accepts any format ExportFormatOf knows, while --report accepts only PDF.
        if (options_.outPath && !ExportFormatOf(*options_.outPath))
            return Fail("--out", *options_.outPath + " must end in .png, .svg or .pdf");
        if (options_.reportPath && ExportFormatOf(*options_.reportPath) != ExportFormat::kPdf)
            return Fail("--report", *options_.reportPath + " must end in .pdf");
        return true;
    }

    PageSizeMm Page() const
    {
        // Without --size, PageSizeMm's own defaults apply.
        if (!options_.pageSizeMm)
            return PageSizeMm{};
        return PageSizeMm{options_.pageSizeMm->first, options_.pageSizeMm->second};
    }

    bool WriteHorizon()
    {
        const PredictionEngine& engine = doc_.Engine();
        const bool useCurtain = engine.UseCurtain() != 0;
        // The curtain's lower limit is written only while the curtain is in use; otherwise the
        // file gets none.
        const std::optional<std::int32_t> lowTenths =
            useCurtain ? std::optional(engine.Site().curtain.elevLowTenths) : std::nullopt;
        if (!WriteHorizonFile(*options_.writeHorizonPath, SiteHorizon(engine.Site(), useCurtain), lowTenths))
            return Fail("--write-horizon", "cannot write " + *options_.writeHorizonPath);
        return true;
    }

    bool WriteView()
    {
        std::string error;
        if (!ExportView(doc_, *options_.renderView, *options_.outPath, Page(), error))
            return Fail("--out", error);
        return true;
    }

    bool WriteReport()
    {
        std::string error;
        // The report is drawn on the default page size.
        if (!ExportReport(doc_, *options_.reportPath, PageSizeMm{}, error))
            return Fail("--report", error);
        return true;
    }

    // Used in --time's message for the epoch bounds, in the document's local date and time
    // formats.
    std::string LocalText(GpsTime t) const { return doc_.LocalShortDate(t) + " " + doc_.LocalTimeOfDay(t); }

    const CommandLineOptions& options_;
    const HeadlessServices& services_;
    ReadOnlyProfile profile_;
    ConsoleUi ui_;
    CZeltDoc doc_;
};

} // namespace

// The Run and its document live only for this call.
int RunHeadless(const CommandLineOptions& options, const HeadlessServices& services)
{
    return Run(options, services).Execute();
}
