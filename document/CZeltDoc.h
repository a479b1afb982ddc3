#pragma once

#include "almanac/AlmanacImport.h"
#include "almanac/OutageNotice.h"
#include "almanac/OutageResolution.h"
#include "almanac/WeekRollover.h"
#include "document/Clock.h"
#include "document/CommandIds.h"
#include "document/LocaleTexts.h"
#include "document/Profile.h"
#include "document/SiteFile.h"
#include "document/SkippedRecords.h"
#include "document/TimeZoneDatabase.h"
#include "document/UpdateHint.h"
#include "engine/PredictionEngine.h"
#include "engine/Ui.h"
#include "terrain/SiteTerrain.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FileLock;

// What an import does with a file that ends before its end: a file the user chose gives what it
// holds; a download is taken whole or not at all.
enum class CutFile { ImportSoundRecords, Refuse };

// What the document needs from the program around it.
struct DocumentServices {
    Profile& profile;
    Ui& ui;
    const LocaleTexts& locale;
    const Clock& clock;
    std::string dataFolder; // data/almanac.dat and data/site.dat live below it
    bool readStoredAlmanac = true;
    bool readStoredSite = true;
    bool writeStoredFiles = true;                // a headless run writes nothing but its output
    const TimeZoneDatabase* timeZones = nullptr; // without it every named zone reads as its fixed offset
    bool readStoredNotices = true;               // notices add to the orbit data, whichever data are in use
};

// The one prediction document: the engine with its site, almanacs, epoch and options, the captions
// that the views show, the commands that change the prediction, and the update hints.
class CZeltDoc
{
  public:
    explicit CZeltDoc(const DocumentServices& services);
    CZeltDoc(const CZeltDoc&) = delete;
    CZeltDoc& operator=(const CZeltDoc&) = delete;

    std::uint16_t nextViewIndex = 1; // the view type of the next view window
    WeekRolloverSettings weekRollover;

    // Start-up: the stored almanac (the shipped sample when none is stored), the stored site, the
    // epoch and options from the profile.
    bool OnNewDocument();
    // Imports an orbit-data file of `type`; true when new data were taken. `error` gets the text to
    // show when the file could not be opened or read, or when the data could not be stored (the
    // stored data then stay in use); a GPS almanac file without a usable almanac fails silently. A
    // file replaces the data of the systems it holds and keeps the others. A file that ends early
    // or short of the records it announces gives its sound records, or with CutFile::Refuse nothing
    // (its error then says why, and LastImportSkipped says it ended early).
    bool OnOpenDocument(const std::string& path, ImportType type, ImportProgress& progress,
                        std::string& error, CutFile cut = CutFile::ImportSoundRecords);
    // What the last import left out of its file.
    const SkippedRecords& LastImportSkipped() const { return lastImportSkipped_; }
    // The systems whose data the last successful import replaced; none after a failed one.
    const SystemSelection& LastImportSystems() const { return lastImportSystems_; }
    // The notices the last import read, and how many of them were not stored before.
    struct NoticeCount {
        int read = 0;
        int added = 0;
    };
    const NoticeCount& LastImportNotices() const { return lastImportNotices_; }
    // The warning that free-text notices of the last import name other notices, which the user should
    // read together: nothing acts on free text. Empty when none does.
    std::string LastImportCorrectionWarning() const { return lastImportCorrections_; }
    // The stored notices, by source and number, and the free-text notices among them that name
    // others (corrections the user should read: nothing applies them).
    const std::vector<OutageNotice>& Notices() const { return notices_; }
    const std::vector<NoticeCorrection>& NoticeCorrections() const { return noticeCorrections_; }
    // Whether the last import read its file but the store did not take the data.
    bool LastImportUnstored() const { return lastImportUnstored_; }
    // What to tell the user when the stored orbit data could not be read: where the damaged file
    // was kept (or that it stays where it was); empty when the store read well.
    std::string StoredDataWarning() const;
    // Takes a new GPS almanac set, in place of every GPS record: store files, view index 1, engine,
    // hint 4. False, with `error` set and nothing changed, when the store could not be written.
    bool CommitAlmanacSet(const GpsAlmanacSet& set, std::string& error);

    void AddView(DocumentView* view);
    void RemoveView(DocumentView* view);
    void UpdateAllViews(int hint);

    // Captions, in local time.
    std::string SiteCaption() const;
    std::string EpochCaption() const;
    std::string StartTimeOfDayText() const;
    std::string EndTimeOfDayText() const;
    std::string AlmanacCaption() const;
    std::string ElevMinCaption() const;
    std::string TimeCaption(GpsTime t) const;
    std::string OptionsCaption() const; // almanac; mask; curtain use; terrain, as one line
    // The curtain's use and, with terrain, its tiles: the pieces the captions wrap, each but the last
    // ended by its separator.
    std::vector<std::string> ObstructionPieces() const;
    bool AlmanacTooOld() const;
    // True while the GPS almanac is the one shipped with the program: nothing imported or
    // downloaded has replaced it yet.
    bool UsesSampleAlmanac() const { return sampleAlmanac_; }
    // True when there are no orbit data, or a system's newest record is more than `days` older than
    // the clock's time: the data want an update.
    bool OrbitDataOlderThan(double days) const;
    // The warning that the epoch runs beyond the span of some satellites' broadcast records, with
    // the largest stretch and the systems concerned; empty when every instant lies within the data.
    std::string OrbitExtensionWarning() const;
    // The warning that a search up to `end` (UTC) runs past the broadcast orbits of shown systems: a
    // system's orbits end where the last of its satellites' records does; empty when every shown
    // system's data reach `end`.
    std::string DataEndWarning(GpsTime end) const;
    // The warning that almanacs lie more than 60 days from the prediction: the GPS almanac's own
    // text, or naming every system whose almanac is that old ("G,R,E") when another system's is;
    // empty when none is.
    std::string AlmanacAgeWarning() const;
    // The warning line of the views' headers: the almanacs' age when one is too old, else the
    // extension beyond the orbit data; empty when neither applies.
    std::string OrbitDataWarning() const;
    // The local calendar date of a UTC time, in the locale's short and long forms.
    std::string LocalShortDate(GpsTime t) const;
    std::string LocalLongDate(GpsTime t) const;
    std::string LocalTimeOfDay(GpsTime t) const;
    // The same in UTC, for the time graphs' second row of labels.
    std::string UtcShortDate(GpsTime t) const;
    std::string UtcTimeOfDay(GpsTime t) const;
    // For a named zone, which offset applies over the epoch and where it changes, "CET, CEST from
    // 03:00:00"; empty for a fixed offset, which the epoch caption already gives.
    std::string ZoneOffsetsText() const;

    // The Edit and Options commands, each with the values a confirmed dialog returns.
    // A site moved over the terrain's tiles takes the horizon of its new place; off them the terrain
    // is no longer used, and the user told.
    void OnSiteConfirmed(const SiteRecord& site);
    // Reads the tiles and takes the horizon they give the site, combined with the curtain's. On a
    // failure `error` names the file or the fault, and nothing changed.
    enum class TerrainFailure { kNone, kTileUnreadable, kNoHorizon };
    TerrainFailure OnTerrainConfirmed(const TerrainChoice& choice, std::string& error);
    void OnTerrainCleared();
    // The tiles in use and their reach; without terrain no tiles and the reach last used.
    TerrainChoice Terrain() const;
    // What the user should know of the horizon in use (voids, tiles ending early); empty when nothing.
    const std::string& TerrainWarning() const { return terrainWarning_; }
    // `duration` in elapsed seconds, as the engine keeps it.
    void OnEpochConfirmed(double localStart, double duration);
    void OnCurrentTimeConfirmed(double localTime);
    // A click in a time graph at the UTC sample time `t`: only the time cursor moves.
    void OnTimeClicked(GpsTime t);
    void OnIncTime();
    void OnDecTime();
    // A fixed offset, or a named zone's rule: the local clock readings of the epoch and the current
    // time stay, their UTC instants move.
    void OnTimeZoneConfirmed(double localMinusUtc);
    void OnTimeZoneConfirmed(const TimeZoneRule& zone);
    void OnSvsConfirmed(const SvSet& available, const SvSet& deselected);
    // Shows the satellites of these systems only.
    void OnSystemsConfirmed(const SystemSelection& systems);
    void OnElevMinConfirmed(double degrees);
    void OnUseCurtain();
    void OnDopType(int dopType);
    void OnDopMode3D();
    void OnDopMode2D();
    // Options > UTC Axis: the time graphs add a row of labels in UTC; kept in the settings at once.
    void OnUtcAxis();
    bool UtcAxis() const { return utcAxis_; }
    void SaveAsDefaults();
    void LoadDefaults();
    // Runs the command of `id` that needs no dialog; false for an id that is not one of them.
    bool OnCommand(int id);
    CommandState StateOf(int id) const;

    SiteRecord Site() const;
    // The prediction, read only: every change goes through the commands above.
    const PredictionEngine& Engine() const { return engine_; }
    // A number that changes whenever what decides visibility and DOP changes (not when the current
    // time moves), unique among every state of every document of the run: what views derive from
    // the prediction may be kept under it.
    std::uint64_t PredictionRevision() const { return revision_; }
    Ui& GetUi() const { return services_.ui; }
    // The settings, for what the views and dialogs above the document keep there themselves.
    Profile& GetProfile() const { return services_.profile; }
    const LocaleTexts& Locale() const { return services_.locale; }
    const Clock& GetClock() const { return services_.clock; }
    // The folder that holds data/, pos/ and raw/.
    const std::string& DataFolder() const { return services_.dataFolder; }

  private:
    // The zone of the settings: the named one when the system knows it, else the fixed offset.
    TimeZoneRule StoredTimeZone() const;
    // What follows the epoch caption's times: the fixed offset, or the zone's id and offsets.
    std::string ZoneSuffix() const;
    void LoadEpochFromProfile();
    void LoadOptionsFromProfile();
    void LoadWeekRolloverFromProfile();
    void LoadStoredAlmanac();
    bool ImportOrbits(const std::string& path, ImportType type, const WeekRolloverSettings& rollover,
                      CutFile cut, std::string& error);
    // The orbit data an import changes: the GPS almanac set (none while the sample almanac stands in)
    // and the records of the other systems.
    struct OrbitState {
        std::optional<GpsAlmanacSet> gps;
        OrbitData orbits;
    };
    using OrbitChange = std::function<OrbitState(OrbitState)>;
    // What the store files hold, read under the commit lock `commit` (when it is held). A file that
    // is missing gives nothing; an orbit store that is there but does not read gives nothing either,
    // and is renamed aside under the lock so that the next commit does not write over it.
    OrbitState ReadStoredOrbits(const FileLock& commit);
    void KeepDamagedStore(const std::string& path, const FileLock& commit);
    // Applies `change` to the stored orbit data and takes the result: the store files (the GPS
    // almanac's only when `gpsChanged`), view index 1, engine, hint 4. The stored data are read anew
    // and written back under one lock, so that what another run imported meanwhile is kept; a
    // document that writes no store files changes its own data. False, with `error` set and nothing
    // changed, when the store could not be locked or written.
    bool CommitOrbits(const OrbitChange& change, bool gpsChanged, std::string& error);
    // Takes the commit lock at `lockPath`, its folder made first; false, with `error` from the
    // printf text `failure` and the import marked unstored, when it cannot be had.
    bool AcquireCommitLock(FileLock& lock, const std::string& lockPath, const char* failure,
                           std::string& error);
    // Writes both store files, or leaves both as they were; CommitOrbits has made their folder.
    bool StoreOrbits(const OrbitState& state, bool gpsChanged, std::string& error);
    // Adds the notices of a notice file to the stored ones, read anew and written back under one
    // lock; a document that writes no store files adds them to its own.
    bool ImportNotices(const std::string& path, std::string& error);
    void LoadStoredNotices();
    // Resolves the notices into the engine's outages.
    void ApplyNotices();
    void LoadStoredSite();
    void WriteStoredSite();
    // The terrain of the settings, when its tiles still give the stored site a horizon.
    void LoadStoredTerrain();
    void WriteStoredTerrain();
    // The horizon of the terrain's tiles at the engine's site; false with `error` when they give none.
    bool ApplyTerrain(std::string& error);
    // No terrain from now on, in the settings too.
    void DropTerrain();
    TerrainReach StoredReach() const;
    // The clock's time in UTC, by the offset of the prediction's zone.
    GpsTime NowUtc() const;

    DocumentServices services_;
    PredictionEngine engine_;
    std::vector<DocumentView*> views_;
    bool utcAxis_ = false;
    bool sampleAlmanac_ = false;
    std::uint64_t revision_;
    SkippedRecords lastImportSkipped_;
    bool lastImportUnstored_ = false;
    SystemSelection lastImportSystems_{};
    NoticeCount lastImportNotices_;
    std::string lastImportCorrections_;
    std::vector<OutageNotice> notices_;
    SiteTerrain terrain_;
    std::string terrainWarning_;
    std::vector<NoticeCorrection> noticeCorrections_;
    // The damaged orbit store as it was found, and the name it was kept under (empty when it
    // could not be renamed).
    std::string damagedStore_;
    std::string damagedStoreKeptAs_;
};
