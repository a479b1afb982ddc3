/*
 * Covers how the chosen satellite systems and the deselection of satellites outside GPS are turned
 * into profile texts and back, and how a document keeps and restores them. SystemsText writes one
 * RINEX letter per selected system, in the order GRECJI, and ParseSystemsText reads it back;
 * OtherDeselectedText and ParseOtherDeselected do the same for a deselection, leaving GPS to its
 * integer mask. The document tests write through OnSystemsConfirmed, OnSvsConfirmed and
 * SaveAsDefaults, then build a new document from the same profile.
 */
#include "DocumentFixture.h"

#include "document/ProfileKeys.h"
#include "document/StoredSystems.h"

#include <optional>
#include <string>

using namespace ProfileKeys;

namespace
{

// The fields follow the order of GRECJI, so this selection writes as "GE".
constexpr SystemSelection kGpsAndGalileo = {true, false, true, false, false, false};

int Index(GnssSystem system, int number)
{
    return CatalogueIndex({system, number});
}

} // namespace

TEST(StoredSystems, SelectionsAndOtherDeselectionsRoundTripThroughTheirTexts)
{
    for (const SystemSelection& systems :
         {kAllSystems, kGpsAndGalileo, SystemSelection{false, false, false, false, false, true}}) {
        const std::string text = SystemsText(systems);
        EXPECT_EQ(ParseSystemsText(text), std::optional<SystemSelection>(systems)) << text;
    }
    EXPECT_EQ(SystemsText(kAllSystems), "GRECJI");

    SvSet deselected;
    for (const int sv : {Index(GnssSystem::Gps, 3), Index(GnssSystem::Glonass, 5),
                         Index(GnssSystem::Galileo, 11), Index(GnssSystem::BeiDou, 63)})
        deselected.Add(sv);
    const std::string text = OtherDeselectedText(deselected);
    EXPECT_EQ(text, "R05,E11,C63") << "GPS is left to its own mask";
    EXPECT_EQ(ParseOtherDeselected(text), deselected.Without(deselected.OfSystem(GnssSystem::Gps)));
    EXPECT_EQ(OtherDeselectedText(SvSet{}), "");
}

TEST(StoredSystems, JunkIsNeverTakenForASystemOrASatellite)
{
    const struct {
        const char* text;
        std::optional<SystemSelection> systems;
    } selections[] = {
        {"", std::nullopt},      {" , ", std::nullopt},
        {"GXE", std::nullopt},   {"ge", std::nullopt}, // RINEX letters are capitals
        {"G,E", kGpsAndGalileo}, {"E G E", kGpsAndGalileo},
    };
    // One unknown or lower-case letter rejects the whole text, and a text with no letter is no
    // selection; commas, spaces and a repeated letter are accepted.
    for (const auto& s : selections)
        EXPECT_EQ(ParseSystemsText(s.text), s.systems) << '"' << s.text << '"';

    SvSet expected;
    for (const int sv :
         {Index(GnssSystem::Glonass, 5), Index(GnssSystem::Galileo, 11), Index(GnssSystem::Qzss, 10)})
        expected.Add(sv);
    // Only "R 5", E11 and J10 survive: X is no system letter, E99 and C64 are beyond their
    // systems' numbers, a bare E has no number and G05 is GPS, which this text never carries.
    EXPECT_EQ(ParseOtherDeselected("E11,,X99, E99 ,garbage,G05,R 5,J10,E,C64,"), expected);
}

// What the Systems command confirms is kept at once; the deselection of every system is kept by Save
// As Defaults beside the GPS mask of old; a restart restores both.
TEST_F(DocumentTest, SystemsAndDeselectionSurviveARestart)
{
    CZeltDoc& doc = MakeDocument();
    view.hints.clear();
    doc.OnSystemsConfirmed(kGpsAndGalileo);
    EXPECT_EQ(profile.GetString(kOptions, kSystems, "none"), "GE");
    EXPECT_EQ(view.hints, std::vector<int>{kHintPredictionChanged});
    doc.OnSystemsConfirmed(kGpsAndGalileo);
    EXPECT_EQ(view.hints.size(), 1U) << "an unchanged selection does nothing";

    SvSet deselected;
    for (const int sv : {Index(GnssSystem::Gps, 3), Index(GnssSystem::Gps, 32),
                         Index(GnssSystem::Galileo, 11), Index(GnssSystem::Glonass, 5)})
        deselected.Add(sv);
    doc.OnSvsConfirmed(doc.Engine().Available(), deselected);
    EXPECT_EQ(profile.GetString(kOptions, kDeselectedOther, "none"), "none") << "only Save As Defaults";
    doc.SaveAsDefaults();
    // GPS PRNs 3 and 32 set bits 2 and 31 of the mask, giving 0x80000004; the GLONASS and Galileo
    // entries go to the text.
    EXPECT_EQ(profile.GetInt(kOptions, kDeselected, 0), static_cast<int>(0x80000004U));
    EXPECT_EQ(profile.GetString(kOptions, kDeselectedOther, ""), "R05,E11");

    CZeltDoc& restarted = MakeDocument();
    EXPECT_EQ(restarted.Engine().Systems(), kGpsAndGalileo);
    EXPECT_EQ(restarted.Engine().Deselected(), deselected);
}

// Junk in the new keys costs the user nothing: every system is shown, and the GPS mask reads as an old
// profile has it.
TEST_F(DocumentTest, UnusableStoredSystemsShowEverySystemAndTheGpsMaskReadsAsBefore)
{
    const struct {
        const char* systems;
        const char* otherDeselected;
    } cases[] = {
        {"", ""},
        {"G?", "E11;R05"},
        {"E", "E99,X01"}, // the shipped almanac has GPS only: Galileo alone would show nothing
        {"RCJI", "G01,G02"},
    };
    for (const auto& c : cases) {
        profile.WriteString(kOptions, kSystems, c.systems);
        profile.WriteString(kOptions, kDeselectedOther, c.otherDeselected);
        profile.WriteInt(kOptions, kDeselected, static_cast<int>(0x80000005U));
        CZeltDoc& doc = MakeDocument();
        // Each systems text here is either unreadable or leaves out GPS, and each time the
        // selection falls back to every system.
        EXPECT_EQ(doc.Engine().Systems(), kAllSystems) << c.systems;
        EXPECT_EQ(doc.Engine().Available().Count(), 31) << c.systems;
        SvSet gpsOnly;
        gpsOnly.SetMask(0x80000005U);
        // Whatever the other-deselection text holds, the deselection read is the GPS mask alone,
        // PRNs 1, 3 and 32 here.
        EXPECT_EQ(doc.Engine().Deselected(), gpsOnly) << c.otherDeselected;
    }
}
