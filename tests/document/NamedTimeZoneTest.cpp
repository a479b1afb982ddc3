/*
 * Tests a document given a TimeZoneDatabase that knows Europe/Berlin only. A named zone applies
 * the offset of each instant, so captions, sample rows and the summary show CET or CEST as fits. A
 * span of local hours across a clock change differs from real time. Changing zones keeps the
 * epoch's clock readings, and the profile keeps the zone by id, falling back on the stored fixed
 * offset where the id cannot be found.
 */
#include "../engine/BerlinZone.h"
#include "DocumentFixture.h"

#include "document/ProfileKeys.h"
#include "document/SampleRows.h"
#include "document/Settings.h"

#include <map>

namespace
{

constexpr double kHour = 3600;

// A zone database that knows Berlin only.
class BerlinOnly : public TimeZoneDatabase
{
  public:
    std::optional<TimeZoneRule> Find(const std::string& id) const override
    {
        // Only the exact id matches; any other, including one with trailing bytes, finds nothing.
        return id == "Europe/Berlin" ? std::optional(Berlin2026()) : std::nullopt;
    }
};

class NamedTimeZoneTest : public DocumentTest
{
  protected:
    // A document that looks named zones up in `zones`.
    CZeltDoc& MakeDocumentWith(const TimeZoneDatabase* zones)
    {
        // Like the fixture's MakeDocument, but with the zone database in the services the
        // constructor gets, so that the start can already look zones up.
        DocumentServices services{profile, ui, locale, clock, DataFolder()};
        services.timeZones = zones;
        doc_ = std::make_unique<CZeltDoc>(services);
        doc_->AddView(&view);
        doc_->OnNewDocument();
        return *doc_;
    }

    // The epoch from 00:00 to 12:00 local on the day Berlin's clocks go forward: 11 hours.
    static void SpringForwardEpoch(CZeltDoc& doc)
    {
        const GpsTime localMidnight = DateTimeToGpsTime(2026, 3, 29, 0, 0, 0);
        // ElapsedSpan turns 12 local hours into elapsed seconds. On 2026-03-29 in Berlin the hour
        // from 2:00 to 3:00 does not exist, so this gives 11 hours; at a fixed offset it gives 12.
        doc.OnEpochConfirmed(localMidnight, doc.Engine().TimeZone().ElapsedSpan(localMidnight, 12 * kHour));
    }

    BerlinOnly berlin;
    std::unique_ptr<CZeltDoc> doc_;
};

TEST_F(NamedTimeZoneTest, LocalTimesAreRightOnBothSidesOfTheChange)
{
    CZeltDoc& doc = MakeDocumentWith(&berlin);
    doc.OnTimeZoneConfirmed(Berlin2026());
    SpringForwardEpoch(doc);
    const PredictionEngine& engine = doc.Engine();
    // Local midnight at CET, UTC+1, is 23:00 UTC the day before.
    EXPECT_EQ(engine.StartTime(), DateTimeToGpsTime(2026, 3, 28, 23, 0, 0));
    EXPECT_EQ(engine.Duration(), 11 * kHour);

    const GpsTime change = BerlinSpringChange2026();
    // One second before the change reads 1:59:59; the change itself already reads 3:00:00.
    EXPECT_EQ(doc.LocalTimeOfDay(change - 1), "1h59m59s");
    EXPECT_EQ(doc.LocalTimeOfDay(change), "3h 0m 0s");
    EXPECT_EQ(doc.TimeCaption(change - kHour), "On 03/29/2026, 1h 0m 0s CET");
    EXPECT_EQ(doc.TimeCaption(change + kHour), "On 03/29/2026, 4h 0m 0s CEST");
    EXPECT_EQ(doc.EpochCaption(),
              "From 03/29/2026, 0h 0m 0s To 03/29/2026, 12h 0m 0s (Europe/Berlin, CET, CEST from 3h 0m 0s)");

    // The outputs write each sample with the offset of its own instant.
    std::map<int, std::string> localTimes;
    // Sample 0 is local midnight and sample 120, the last, local noon; the first carries +01:00
    // and the last +02:00.
    ForEachSampleRow(engine, [&](const SampleRow& row) { localTimes[row.sample] = row.localTime; });
    EXPECT_EQ(localTimes[0], "2026-03-29T00:00:00+01:00");
    EXPECT_EQ(localTimes[120], "2026-03-29T12:00:00+02:00");
    const PredictionSummary summary = Summarize(engine);
    EXPECT_EQ(summary.timeZone, "Europe/Berlin");
    // The summary's offset is one hour, the CET value in force at the start.
    EXPECT_EQ(summary.localMinusUtc, kHour);
}

TEST_F(NamedTimeZoneTest, SwitchingZonesKeepsTheEpochsClockReadings)
{
    CZeltDoc& doc = MakeDocumentWith(&berlin);
    SpringForwardEpoch(doc); // UTC: 12 hours from midnight
    doc.OnCurrentTimeConfirmed(DateTimeToGpsTime(2026, 3, 29, 10, 0, 0));
    doc.OnTimeZoneConfirmed(Berlin2026());
    const PredictionEngine& engine = doc.Engine();
    // The instants move so that the local readings stay 00:00, 12:00 and 10:00, now on the new
    // zone's clock.
    EXPECT_EQ(engine.TimeZone().ToLocal(engine.StartTime()), DateTimeToGpsTime(2026, 3, 29, 0, 0, 0));
    EXPECT_EQ(engine.TimeZone().ToLocal(engine.StartTime() + engine.Duration()),
              DateTimeToGpsTime(2026, 3, 29, 12, 0, 0));
    EXPECT_EQ(engine.TimeZone().ToLocal(engine.CurrentTime()), DateTimeToGpsTime(2026, 3, 29, 10, 0, 0));
    // The chosen zone is kept in the profile by its id.
    EXPECT_EQ(profile.GetString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, "?"), "Europe/Berlin");

    // And back to a fixed offset.
    doc.OnTimeZoneConfirmed(0);
    // At offset 0 the readings are UTC again, and 12 local hours are 12 real hours once more.
    EXPECT_EQ(engine.StartTime(), DateTimeToGpsTime(2026, 3, 29, 0, 0, 0));
    EXPECT_EQ(engine.Duration(), 12 * kHour);
    // Choosing a fixed offset clears the stored id.
    EXPECT_EQ(profile.GetString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, "?"), "");
}

TEST_F(NamedTimeZoneTest, TheProfileKeepsTheZoneByItsId)
{
    struct Case {
        const char* what;
        std::string storedId;
        bool withDatabase;
        std::string name;   // of the rule read back
        double offsetInMay; // at the start of the epoch, in May when Berlin keeps summer time
    };
    // Every case but a known id with a database falls back on the stored fixed offset of -4.5
    // hours, with an empty name. The junk id has a NUL, a newline and 0xff after the Berlin id.
    const Case cases[] = {
        {"a known id", "Europe/Berlin", true, "Europe/Berlin", 2 * kHour},
        {"an unknown id", "Mars/Olympus_Mons", true, "", -4.5 * kHour},
        {"junk", std::string("Europe/Berlin\0\n\xff", 16), true, "", -4.5 * kHour},
        {"no database to ask", "Europe/Berlin", false, "", -4.5 * kHour},
        {"no id", "", true, "", -4.5 * kHour},
    };
    for (const Case& c : cases) {
        profile.WriteString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, c.storedId);
        WriteProfileDouble(profile, ProfileKeys::kOperands, Settings::kLocalMinusUtc.key, -4.5 * kHour);
        CZeltDoc& doc = MakeDocumentWith(c.withDatabase ? &berlin : nullptr);
        doc.OnEpochConfirmed(DateTimeToGpsTime(2026, 5, 4, 8, 0, 0), 12 * kHour);
        const TimeZoneRule& zone = doc.Engine().TimeZone();
        EXPECT_EQ(zone.Name(), c.name) << c.what;
        EXPECT_EQ(zone.OffsetAt(doc.Engine().StartTime()), c.offsetInMay) << c.what;
        // Whichever rule is read, the epoch start still reads 08:00 on its clock.
        EXPECT_EQ(zone.ToLocal(doc.Engine().StartTime()), DateTimeToGpsTime(2026, 5, 4, 8, 0, 0)) << c.what;
    }

    // A fixed offset chosen over a zone the system lacked forgets that zone.
    profile.WriteString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, "Mars/Olympus_Mons");
    // A new document reads the unknown id; the fixed offset then chosen over it clears it.
    MakeDocumentWith(&berlin).OnTimeZoneConfirmed(2 * kHour);
    EXPECT_EQ(profile.GetString(ProfileKeys::kOperands, ProfileKeys::kTimeZoneId, "?"), "");
}

TEST_F(NamedTimeZoneTest, AChosenZoneIsReadBackAtTheNextStart)
{
    CZeltDoc& first = MakeDocumentWith(&berlin);
    first.OnTimeZoneConfirmed(Berlin2026());
    CZeltDoc& next = MakeDocumentWith(&berlin);
    // The next document over the same profile reads the zone back whole.
    EXPECT_EQ(next.Engine().TimeZone(), Berlin2026());
    // The start keeps its local time of day: 08:00 in Berlin on the clock's day, in winter.
    EXPECT_EQ(next.Engine().TimeZone().ToLocal(next.Engine().StartTime()),
              kToday * kSecondsPerDay + 8 * kHour);
    // Winter in Berlin is CET, one hour ahead of UTC.
    EXPECT_EQ(next.Engine().TimeZone().OffsetAt(next.Engine().StartTime()), kHour);
}

} // namespace
