/*
 * Loads the stored data and settings into the prediction engine at start-up, and carries each
 * import into the shared store files and the engine. OnOpenDocument sends a file down one of three
 * paths: notices, other orbit files through ImportOrbits, or GPS almanacs. Both orbit paths end in
 * CommitOrbits. CommitOrbits takes the commit lock, reads the store anew, applies the caller's
 * change, writes the result through StoreOrbits, and only then reloads the engine and updates the
 * views. The warning texts at the end are all built from what the engine holds now. UpdateAllViews
 * sets the revision that views may key their derived data on.
 */
#include "document/CZeltDoc.h"

#include "base/AtomicFile.h"
#include "base/FileLock.h"
#include "base/Printf.h"
#include "base/WidePath.h"
#include "res/StringTable.h"

#include "almanac/AlmanacFileBytes.h"
#include "almanac/AlmanacStoreFile.h"
#include "almanac/OrbitDataMerge.h"
#include "almanac/OrbitImport.h"
#include "almanac/OrbitStoreFile.h"
#include "almanac/StaleRecords.h"
#include "document/DataFolder.h"
#include "document/ProfileKeys.h"
#include "document/SampleAlmanac.h"
#include "document/Settings.h"
#include "document/StoreFailure.h"
#include "document/StoredSystems.h"
#include "engine/AlmanacAge.h"
#include "engine/GlonassContinuity.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace
{

// The %s gets StoreFailureReason's text, or, for an oversized store, the record count that
// StoreOrbits builds.
constexpr const char* kStoreFailed =
    "The orbit data could not be stored (%s). Zeltplan goes on with the data stored before.";
constexpr const char* kSiteStoreFailed =
    "The site could not be stored (%s). It is used until Zeltplan ends; the next start opens the "
    "site stored before.";
// Used when the damaged store could not be renamed, or was read without the commit lock.
constexpr const char* kStoreUnreadable =
    "The stored orbit data in %s could not be read: the systems it held have no data until they are "
    "imported again.";
constexpr const char* kStoreKeptAside =
    "The stored orbit data in %s could not be read and were kept as %s: the systems they held have no "
    "data until they are imported again.";
// Appended to the path only when a GPS almanac import found no almanac and the file is a zip
// archive.
constexpr const char* kZipArchive = " is a zip archive: unpack it and open the file it holds.";
// The error of a cut file refused under CutFile::Refuse, in both import paths.
constexpr const char* kCutFileRefused = "the file is cut short, nothing of it was imported";
// Names tried for a damaged store before it is left where it is.
constexpr int kDamagedStoreNames = 100;

// One counter for the whole run, shared by every document, so each revision is unique across
// documents; the first call gives 1. The atomic increment gives distinct values even when called
// from more than one thread.
std::uint64_t NextRevision()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

// engine_ is built from services_.ui. This relies on services_ being declared before engine_, so
// that it is already initialized. A new document takes its own revision at once.
CZeltDoc::CZeltDoc(const DocumentServices& services)
    : services_(services), engine_(services_.ui), revision_(NextRevision())
{
}

namespace
{

// The systems kept in the settings; every system when the value is unreadable or would show none of
// the orbit data at hand.
SystemSelection StoredSystems(Profile& profile, const SystemSelection& withData)
{
    // A missing key reads as "", which ParseSystemsText may reject; a rejected text shows every
    // system.
    const std::optional<SystemSelection> stored =
        ParseSystemsText(profile.GetString(ProfileKeys::kOptions, ProfileKeys::kSystems, ""));
    if (!stored)
        return kAllSystems;
    // The stored choice is kept only if it shows at least one system that has data. For example, a
    // stored "GLONASS only" with only GPS data at hand gives every system. With no data at all the
    // loop finds nothing and every system is shown.
    for (std::size_t s = 0; s < withData.size(); ++s) {
        if (withData[s] && (*stored)[s])
            return *stored;
    }
    return kAllSystems;
}

} // namespace

bool CZeltDoc::OnNewDocument()
{
    // A program killed while it stored left its temporary file behind.
    if (services_.writeStoredFiles) {
        for (const std::string& store :
             {AlmanacStorePath(services_.dataFolder), OrbitStorePath(services_.dataFolder),
              SiteStorePath(services_.dataFolder), NoticeStorePath(services_.dataFolder)})
            RemoveLeftoverTemporaries(store);
    }
    // Order matters here: StoredSystems below asks the engine which systems have data, so the
    // almanac must be loaded first.
    if (services_.readStoredAlmanac)
        LoadStoredAlmanac();
    if (services_.readStoredNotices)
        LoadStoredNotices();
    // The terrain is checked against the stored site, so it follows the site.
    if (services_.readStoredSite) {
        LoadStoredSite();
        LoadStoredTerrain();
    }
    LoadEpochFromProfile();
    LoadOptionsFromProfile();
    // SetSystems is called only on a real change.
    if (const SystemSelection systems = StoredSystems(services_.profile, engine_.SystemsWithData());
        systems != engine_.Systems())
        engine_.SetSystems(systems);
    LoadWeekRolloverFromProfile();
    return true;
}

// The stored GPS set goes to the engine, or the shipped sample when none is stored; the sample is
// flagged through sampleAlmanac_.
void CZeltDoc::LoadStoredAlmanac()
{
    // Read under the commit lock, so that a damaged store is not taken for one another run is
    // writing; without the lock the store is only read.
    FileLock commit;
    // The error_code overload makes a failed check read as "no store" instead of throwing.
    std::error_code noStore;
    // The lock is taken only when this run may write and an orbit store exists. Only then may
    // ReadStoredOrbits rename a damaged store.
    if (services_.writeStoredFiles &&
        std::filesystem::is_regular_file(PathFromUtf8(OrbitStorePath(services_.dataFolder)), noStore))
        commit.Acquire(OrbitCommitLockPath(services_.dataFolder));
    OrbitState stored = ReadStoredOrbits(commit);
    // Released at once: loading the engine needs no lock.
    commit.Release();
    if (!stored.gps) {
        // Nothing stored yet: predict from the shipped almanac until the user imports one.
        const ImportResult sample = ImportSampleAlmanac(weekRollover);
        // With no sample and no other data, the engine is left alone and no views are updated.
        if (sample.count == 0 && stored.orbits == OrbitData{})
            return;
        if (sample.count > 0)
            stored.gps = sample.set;
        // True only while the sample stands in for a stored set.
        sampleAlmanac_ = sample.count > 0;
    }
    // When there is still no GPS set (other systems' data only), the engine keeps the almanacs it
    // has.
    engine_.LoadOrbits(stored.gps.value_or(engine_.Almanacs()), stored.orbits);
    UpdateAllViews(kHintAlmanacLoaded);
}

void CZeltDoc::LoadStoredSite()
{
    // A missing or damaged site file leaves the default site.
    const auto site = ReadSiteFile(SiteStorePath(services_.dataFolder));
    if (!site)
        return;
    engine_.SetSiteName(site->name);
    engine_.SetCurtain(site->curtain);
    engine_.SetPosition(site->latitude, site->longitude, site->altitude);
}

// A named zone wins only when an id is stored, a database is given and the id is found. Otherwise
// the stored fixed offset is used.
TimeZoneRule CZeltDoc::StoredTimeZone() const
{
    Profile& profile = services_.profile;
    const double fixed = Settings::kLocalMinusUtc.Read(profile);
    const std::string id = profile.GetString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, "");
    std::optional<TimeZoneRule> named;
    if (!id.empty() && services_.timeZones != nullptr)
        named = services_.timeZones->Find(id);
    return named ? *named : TimeZoneRule::Fixed(fixed);
}

// The zone is set first because the start and span below are worked out through it. The clock
// reads local time: DefaultStartTime places the start of day on that local reading, and it is then
// converted to UTC. ElapsedSpan turns the local duration into elapsed seconds, so a span crossing
// an offset change is measured in real seconds. The UTC start is passed both as the first and the
// third argument.
void CZeltDoc::LoadEpochFromProfile()
{
    Profile& profile = services_.profile;
    // A stored value that no dialog can produce is replaced by the default rather than fed to the views.
    const double startTimeOfDay = Settings::kStartTime.Read(profile);
    const double duration = Settings::kDuration.Read(profile);
    engine_.SetTimeZone(StoredTimeZone());
    const LocalDateTime now = services_.clock.Now();
    const GpsTime nowLocal =
        DateTimeToGpsTime(now.year, now.month, now.day, now.hour, now.minute, now.second);
    const GpsTime localStart = DefaultStartTime(nowLocal, startTimeOfDay, 0);
    const GpsTime start = engine_.TimeZone().ToUtc(localStart);
    engine_.SetEpoch(start, engine_.TimeZone().ElapsedSpan(localStart, duration), start);
}

void CZeltDoc::LoadOptionsFromProfile()
{
    using namespace ProfileKeys;
    Profile& profile = services_.profile;
    engine_.SetUseCurtain(Settings::kUseCurtain.Read(profile));
    engine_.SetElevMinTenths(Settings::kEvMin.Read(profile));
    engine_.SetDopMode3D(Settings::kDopMode.Read(profile));
    engine_.SetDopType(Settings::kDopType.Read(profile));
    // The other systems' deselections come from text; SetMask then sets the GPS mask from the
    // integer key. The cast to uint32 turns a stored -1 into all 32 bits set.
    SvSet deselected = ParseOtherDeselected(profile.GetString(kOptions, kDeselectedOther, ""));
    deselected.SetMask(static_cast<std::uint32_t>(profile.GetInt(kOptions, kDeselected, kDeselectedDefault)));
    engine_.SetDeselected(deselected);
    // Any nonzero value turns the UTC axis on.
    utcAxis_ = Settings::kUtcAxis.Read(profile) != 0;
}

void CZeltDoc::LoadWeekRolloverFromProfile()
{
    using namespace ProfileKeys;
    Profile& profile = services_.profile;
    const WeekRolloverSettings defaults;
    // A stored value outside 0..65535 gives the default; for example, 70000 gives the default
    // limit.
    const auto week = [&](const char* key, std::uint16_t fallback) {
        const int value = profile.GetInt(kGpsWeekRollover, key, fallback);
        const bool fits = value >= 0 && value <= std::numeric_limits<std::uint16_t>::max();
        return fits ? static_cast<std::uint16_t>(value) : fallback;
    };
    weekRollover.limit = week(kIfSemWeekIsLessThan, defaults.limit);
    weekRollover.add = week(kThenAdd, defaults.add);
    // Written back at once so that both keys are there for the user to edit.
    profile.WriteInt(kGpsWeekRollover, kIfSemWeekIsLessThan, weekRollover.limit);
    profile.WriteInt(kGpsWeekRollover, kThenAdd, weekRollover.add);
}

// On success the data are committed to the store and engine. On failure, `error` holds the text to
// show; it stays empty for a GPS almanac file with no almanac, unless that file is a zip archive.
bool CZeltDoc::OnOpenDocument(const std::string& path, ImportType type, ImportProgress& progress,
                              std::string& error, CutFile cut)
{
    // The clock's GPS week keeps a 10-bit week from being resolved into the future.
    const LocalDateTime now = services_.clock.Now();
    const GpsTime nowUtc = engine_.TimeZone().ToUtc(
        DateTimeToGpsTime(now.year, now.month, now.day, now.hour, now.minute, now.second));
    WeekRolloverSettings rollover = weekRollover;
    // The whole GPS weeks since the epoch, clamped: a nowUtc of 10 weeks and 3 days gives 10, and
    // a clock before the GPS epoch gives 0.
    rollover.currentWeek = static_cast<std::uint16_t>(std::clamp(
        std::floor(nowUtc / kSecondsPerWeek), 0.0, double{std::numeric_limits<std::uint16_t>::max()}));
    // Cleared before the dispatch, so a failed import reports no systems and none of an earlier
    // import's counts.
    lastImportSkipped_ = {};
    lastImportUnstored_ = false;
    lastImportSystems_ = {};
    lastImportNotices_ = {};
    lastImportCorrections_.clear();
    // Notice types are tested first. Every type that is not a GPS almanac goes to ImportOrbits;
    // only GPS almanac files continue below.
    if (IsNoticeType(type))
        return ImportNotices(path, error);
    if (!IsGpsAlmanacType(type))
        return ImportOrbits(path, type, rollover, cut, error);
    const ImportResult result = ImportAlmanacFile(path, type, rollover, progress);
    if (!result.errorText.empty()) {
        error = result.errorText;
        return false;
    }
    // Recorded before any refusal, so LastImportSkipped still tells what was damaged.
    if (result.skipped > 0) {
        lastImportSkipped_.count = result.skipped;
        lastImportSkipped_.offset = result.damageOffset;
    }
    // Without Refuse, a short file goes on with the records it holds.
    if (result.endsShort && cut == CutFile::Refuse) {
        lastImportSkipped_.endedEarly = true;
        error = kCutFileRefused;
        return false;
    }
    if (result.count == 0) {
        if (IsZipArchive(path))
            error = path + kZipArchive;
        return false;
    }
    if (!CommitAlmanacSet(result.set, error))
        return false;
    // Only GPS is marked as replaced.
    lastImportSystems_[static_cast<std::size_t>(GnssSystem::Gps)] = true;
    return true;
}

// Besides setting the GPS set, the change drops every broadcast GPS Kepler record, so older GPS
// records do not outlive the new almanac. gpsChanged is true, so the almanac store is written too.
bool CZeltDoc::CommitAlmanacSet(const GpsAlmanacSet& set, std::string& error)
{
    const auto takeSet = [&set](OrbitState state) {
        state.gps = set;
        std::erase_if(state.orbits.kepler,
                      [](const KeplerRecord& r) { return r.sat.system == GnssSystem::Gps; });
        return state;
    };
    return CommitOrbits(takeSet, true, error);
}

bool CZeltDoc::ImportOrbits(const std::string& path, ImportType type, const WeekRolloverSettings& rollover,
                            CutFile cut, std::string& error)
{
    OrbitFileResult result = ImportOrbitFile(path, type, rollover);
    if (!result.errorText.empty()) {
        // The reader tells what the file holds; the user is told which file that is.
        error = result.errorText.starts_with(path) ? result.errorText : path + ": " + result.errorText;
        return false;
    }
    // The count is always taken; the line number only when the reader gave one.
    lastImportSkipped_.count = result.recordsSkipped;
    if (result.firstSkippedLine > 0)
        lastImportSkipped_.line = result.firstSkippedLine;
    lastImportSkipped_.endedEarly = result.truncated;
    // endedEarly is set before the refusal, so LastImportSkipped says why.
    if (result.truncated && cut == CutFile::Refuse) {
        error = kCutFileRefused;
        return false;
    }
    // Stale records and discontinuous GLONASS ephemerides are dropped and counted first. A file
    // whose records all drop then fails with an empty error.
    lastImportSkipped_.stale = DropStaleRecords(result.data);
    lastImportSkipped_.foreign = DropDiscontinuousGlonass(result.data.glonassEphemerides);
    const OrbitData& data = result.data;
    if (data.kepler.empty() && data.glonassEphemerides.empty() && data.glonassAlmanacs.empty())
        return false;
    // Taken after the drops, so only systems with surviving records count as held.
    const SystemSelection held = SystemsIn(result.data);
    const bool gps = held[static_cast<std::size_t>(GnssSystem::Gps)];
    // The GPS set is rebuilt from the file's broadcast Kepler records only when the file holds
    // GPS. The almanac store is then rewritten only in that case, through gpsChanged.
    const auto merge = [&](OrbitState state) {
        if (gps)
            state.gps = AlmanacSetFromBroadcast(result.data.kepler);
        state.orbits = MergeImport(state.orbits, result.data);
        return state;
    };
    if (!CommitOrbits(merge, gps, error))
        return false;
    // Set only after the commit succeeded.
    lastImportSystems_ = held;
    return true;
}

CZeltDoc::OrbitState CZeltDoc::ReadStoredOrbits(const FileLock& commit)
{
    OrbitState state;
    OrbitStore stored;
    const std::string orbitStore = OrbitStorePath(services_.dataFolder);
    // A store that fails to read goes to KeepDamagedStore. That call returns at once when no
    // regular file is there, so a missing store leaves no warning.
    if (ReadOrbitStoreFile(orbitStore, stored)) {
        state.orbits = std::move(stored.orbits);
        // The set committed with the orbits wins over the almanac store, which a run ended between
        // the two files' writes may have left behind.
        state.gps = stored.gps;
    } else {
        KeepDamagedStore(orbitStore, commit);
    }
    GpsAlmanacSet set;
    // The almanac store is read only when the orbit store gave no GPS set.
    if (!state.gps && ReadAlmanacStoreFile(AlmanacStorePath(services_.dataFolder), set))
        state.gps = set;
    return state;
}

void CZeltDoc::KeepDamagedStore(const std::string& path, const FileLock& commit)
{
    std::error_code error;
    const std::filesystem::path store = PathFromUtf8(path);
    if (!std::filesystem::is_regular_file(store, error))
        return;
    // The path is recorded for the warning even when no lock allows a rename.
    damagedStore_ = path;
    damagedStoreKeptAs_.clear();
    if (!commit.Held())
        return;
    // Tries path.damaged, then path.damaged-2 up to path.damaged-99, skipping names that exist or
    // cannot be checked. Only the first free name is tried: when its rename fails,
    // damagedStoreKeptAs_ stays empty and the store stays where it is. When all 99 names are
    // taken, nothing is renamed.
    for (int n = 1; n < kDamagedStoreNames; ++n) {
        std::string aside = path + ".damaged";
        if (n > 1)
            aside.append(1, '-').append(std::to_string(n));
        if (std::filesystem::exists(PathFromUtf8(aside), error) || error)
            continue;
        std::filesystem::rename(store, PathFromUtf8(aside), error);
        if (!error)
            damagedStoreKeptAs_ = aside;
        return;
    }
}

std::string CZeltDoc::StoredDataWarning() const
{
    if (damagedStore_.empty())
        return {};
    if (damagedStoreKeptAs_.empty())
        return Printf(kStoreUnreadable, damagedStore_.c_str());
    return Printf(kStoreKeptAside, damagedStore_.c_str(), damagedStoreKeptAs_.c_str());
}

// A document that writes no store starts from the engine's own data, with no GPS set while the
// sample stands in. Otherwise `commit` stays in scope through the write below, and the store is
// read under it.
bool CZeltDoc::CommitOrbits(const OrbitChange& change, bool gpsChanged, std::string& error)
{
    OrbitState state;
    FileLock commit;
    if (!services_.writeStoredFiles) {
        state = {sampleAlmanac_ ? std::nullopt : std::optional(engine_.Almanacs()), engine_.Orbits()};
    } else {
        if (!AcquireCommitLock(commit, OrbitCommitLockPath(services_.dataFolder), kStoreFailed, error))
            return false;
        state = ReadStoredOrbits(commit);
    }
    state = change(std::move(state));
    // A failed write returns before the engine is touched, so nothing changes.
    if (services_.writeStoredFiles && !StoreOrbits(state, gpsChanged, error))
        return false;
    // Any GPS set, imported or kept from the store, ends the sample almanac's use.
    if (state.gps)
        sampleAlmanac_ = false;
    nextViewIndex = 1;
    engine_.LoadOrbits(state.gps.value_or(engine_.Almanacs()), state.orbits);
    UpdateAllViews(kHintAlmanacLoaded);
    return true;
}

// A failed create_directories is ignored: it shows up as a failed Acquire. errno is read right
// after that failure, for the reason text.
bool CZeltDoc::AcquireCommitLock(FileLock& lock, const std::string& lockPath, const char* failure,
                                 std::string& error)
{
    std::error_code ignored;
    std::filesystem::create_directories(PathFromUtf8(lockPath).parent_path(), ignored);
    if (lock.Acquire(lockPath))
        return true;
    error = Printf(failure, StoreFailureReason(lockPath, errno).c_str());
    lastImportUnstored_ = true;
    return false;
}

// The orbit store is also written when it already exists, so its GPS set agrees with the almanac
// store even when the other systems' data have become empty.
bool CZeltDoc::StoreOrbits(const OrbitState& state, bool gpsChanged, std::string& error)
{
    const std::string store = AlmanacStorePath(services_.dataFolder);
    const std::string orbitStore = OrbitStorePath(services_.dataFolder);
    std::error_code ignored;
    // The orbit store is the commit: it holds the GPS set too, so that a run ended before the
    // almanac store follows leaves nothing that disagrees. No orbit store is made for GPS almanacs
    // alone, which the almanac store holds by itself.
    const bool orbitStoreNeeded =
        state.orbits != OrbitData{} || std::filesystem::exists(PathFromUtf8(orbitStore), ignored);
    const std::size_t records = state.orbits.kepler.size() + state.orbits.glonassEphemerides.size() +
                                state.orbits.glonassAlmanacs.size();
    // The cap is checked before anything is written, so both files stay as they were.
    if (records > kOrbitStoreRecordCap) {
        error =
            Printf(kStoreFailed, (orbitStore + ": " + std::to_string(records) + " records, more than the " +
                                  std::to_string(kOrbitStoreRecordCap) + " it holds")
                                     .c_str());
        lastImportUnstored_ = true;
        return false;
    }
    if (orbitStoreNeeded && !WriteOrbitStoreFile(orbitStore, OrbitStore{state.orbits, state.gps})) {
        error = Printf(kStoreFailed, StoreFailureReason(orbitStore, errno).c_str());
        lastImportUnstored_ = true;
        return false;
    }
    // Success when GPS did not change, or when the almanac store took the set.
    if (!gpsChanged || (state.gps && WriteAlmanacStoreFile(store, *state.gps)))
        return true;
    // Committed with the orbits, the set is stored all the same; alone, it is not.
    if (orbitStoreNeeded)
        return true;
    error = Printf(kStoreFailed, StoreFailureReason(store, errno).c_str());
    lastImportUnstored_ = true;
    return false;
}

// The views are not owned, and a view added twice is notified twice.
void CZeltDoc::AddView(DocumentView* view)
{
    views_.push_back(view);
}

void CZeltDoc::RemoveView(DocumentView* view)
{
    // Removes every entry of that view.
    std::erase(views_, view);
}

void CZeltDoc::UpdateAllViews(int hint)
{
    // Current-time hints keep the revision, since visibility and DOP do not depend on the cursor.
    if (hint != kHintCurrentTimeSet && hint != kHintCurrentTimeStepped)
        revision_ = NextRevision();
    // A view may close another while it updates; work on a copy of the list.
    const std::vector<DocumentView*> views = views_;
    for (DocumentView* view : views)
        view->OnUpdate(hint);
}

// The engine's site as a SiteRecord; the curtain is taken through CopyFrom.
SiteRecord CZeltDoc::Site() const
{
    const PredictionSite& current = engine_.Site();
    SiteRecord site;
    site.name = current.name;
    site.latitude = current.latitude;
    site.longitude = current.longitude;
    site.altitude = current.altitude;
    site.curtain.CopyFrom(current.curtain);
    return site;
}

void CZeltDoc::WriteStoredSite()
{
    // A run that writes no store files keeps the site in the engine only.
    if (!services_.writeStoredFiles)
        return;
    const std::string file = SiteStorePath(services_.dataFolder);
    std::error_code ignored;
    std::filesystem::create_directories(PathFromUtf8(file).parent_path(), ignored);
    // On failure the engine keeps the new site and the user is told.
    if (!WriteStoredSiteFile(file, Site()))
        services_.ui.StopMessage(Printf(kSiteStoreFailed, StoreFailureReason(file, errno).c_str()));
}

// For each available satellite, the larger extension at the epoch's start and end counts. A
// system's letter is added once, and only when its extension is positive. The largest extension is
// shown in hours: 5400 s gives 1.5.
std::string CZeltDoc::OrbitExtensionWarning() const
{
    constexpr double kSecondsPerHour = 3600;
    double largest = 0;
    std::string systems;
    for (int sv = engine_.Available().First(); sv >= 0; engine_.Available().Next(sv)) {
        const double stretch = std::max(engine_.OrbitExtension(sv, engine_.StartTime()),
                                        engine_.OrbitExtension(sv, engine_.StartTime() + engine_.Duration()));
        const char letter = SystemLetter(CatalogueSystem(sv));
        if (stretch > 0 && systems.find(letter) == std::string::npos)
            systems += systems.empty() ? std::string(1, letter) : std::string(",") + letter;
        largest = std::max(largest, stretch);
    }
    if (largest <= 0)
        return {};
    return Printf(LoadString(kIdsOrbitExtended), largest / kSecondsPerHour, systems.c_str());
}

std::string CZeltDoc::DataEndWarning(GpsTime end) const
{
    // Each system's end is the latest end among its satellites; a system with no ends stays empty
    // and is skipped.
    std::array<std::optional<GpsTime>, kGnssSystemCount> systemEnds{};
    for (int sv = engine_.Available().First(); sv >= 0; engine_.Available().Next(sv)) {
        std::optional<GpsTime>& systemEnd = systemEnds[static_cast<std::size_t>(CatalogueSystem(sv))];
        if (const std::optional<GpsTime> ends = engine_.OrbitDataEnd(sv))
            systemEnd = systemEnd ? std::max(*systemEnd, *ends) : *ends;
    }
    std::string systems;
    GpsTime earliest = end;
    // Walks the systems in kGnssSystems order, so the letters keep that order. The warning names
    // those ending before `end` and gives the earliest of their ends.
    for (const GnssSystem system : kGnssSystems) {
        const std::optional<GpsTime>& systemEnd = systemEnds[static_cast<std::size_t>(system)];
        if (!systemEnd || *systemEnd >= end)
            continue;
        systems += systems.empty() ? "" : ",";
        systems += SystemLetter(system);
        earliest = std::min(earliest, *systemEnd);
    }
    if (systems.empty())
        return {};
    // A record's validity ends at any second; the minute it ends in is what a plan needs.
    constexpr double kSecondsPerMinute = 60;
    // For example, an end at 12:34:56 is shown as 12:34.
    earliest = std::floor(earliest / kSecondsPerMinute) * kSecondsPerMinute;
    return Printf(LoadString(kIdsSearchBeyondData), systems.c_str(), LocalShortDate(earliest).c_str(),
                  LocalTimeOfDay(earliest).c_str());
}

std::string CZeltDoc::AlmanacAgeWarning() const
{
    std::array<bool, kGnssSystemCount> old = SystemsWithOldAlmanacs(engine_.Orbits(), engine_.StartTime());
    std::string systems;
    for (std::size_t s = 0; s < old.size(); ++s) {
        // Other systems count only when shown; the GPS check below ignores the selection.
        if (!old[s] || !engine_.Systems()[s])
            continue;
        systems += systems.empty() ? "" : ",";
        systems += SystemLetter(kGnssSystems[s]);
    }
    const bool gps = AlmanacTooOld();
    if (systems.empty())
        return gps ? std::string(LoadString(kIdsAlmanacTooOld)) : std::string();
    // With GPS old too, its letter leads: "G,R,E".
    return Printf(LoadString(kIdsAlmanacTooOldOf), ((gps ? "G," : "") + systems).c_str());
}

std::string CZeltDoc::OrbitDataWarning() const
{
    const std::string age = AlmanacAgeWarning();
    // The age warning takes precedence over the extension warning.
    return age.empty() ? OrbitExtensionWarning() : age;
}

bool CZeltDoc::AlmanacTooOld() const
{
    // Without a GPS almanac there is no almanac to age: the other systems' data say how far the
    // prediction runs beyond them.
    if (LatestAlmanacDay(engine_.Almanacs()) == 0 && !(engine_.Orbits() == OrbitData{}))
        return false;
    return ::AlmanacTooOld(engine_.Almanacs(), engine_.StartTime(),
                           engine_.TimeZone().OffsetAt(engine_.StartTime()));
}

GpsTime CZeltDoc::NowUtc() const
{
    const LocalDateTime now = services_.clock.Now();
    return engine_.TimeZone().ToUtc(
        DateTimeToGpsTime(now.year, now.month, now.day, now.hour, now.minute, now.second));
}

// Returns true at the first system whose newest record is more than `days` days before now;
// systems with no records are skipped. With days = 7, a newest record 8 days old gives true. With
// no system holding data, the result is true.
bool CZeltDoc::OrbitDataOlderThan(double days) const
{
    const GpsTime now = NowUtc();
    bool any = false;
    for (const GnssSystem system : kGnssSystems) {
        const std::optional<GpsTime> newest = engine_.DataOfSystem(system).newest;
        if (!newest)
            continue;
        any = true;
        if (now - *newest > days * kSecondsPerDay)
            return true;
    }
    return !any;
}
