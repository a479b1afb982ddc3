// Every setting with a range has one entry; each reader of it (the profile read, the command line's
// check, the dialog's field) refuses the same values just outside that range and takes the values at
// its ends.

#include "../document/DocumentFixture.h"
#include "app/CommandLine.h"
#include "base/Printf.h"
#include "document/Settings.h"
#include "planning/WindowCriteriaProfile.h"
#include "widgets/CFieldWnd.h"
#include "widgets/FindWindowsDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int kToday = 17142; // the day of the fixture's clock, 2026-12-12
// Far below the tenth that the finest field shows.
constexpr double kShownTolerance = 1e-9;

// The value a reader ends up with after reading the profile.
using ProfileRead = std::function<double(CZeltDoc& doc, Profile& profile)>;

struct Reader {
    std::string key;         // section/key of the entry
    ProfileRead read;        // the reader of the profile
    const char* option;      // the command-line option, if any, taking the value in the shown unit
    bool optionTakesMin;     // false where the option's range starts later (the epoch's shortest)
    const char* dialogField; // the object name of the Find Windows field, if any
};

std::string KeyOf(const char* section, const char* key)
{
    return std::string(section) + "/" + key;
}

template <typename T> std::string KeyOf(const Setting<T>& s)
{
    return KeyOf(s.section, s.key);
}

const std::vector<Reader>& Readers()
{
    using namespace Settings;
    const auto engine = [](auto member) {
        return [member](CZeltDoc& doc, Profile&) { return static_cast<double>((doc.Engine().*member)()); };
    };
    const auto criteria = [](auto member) {
        return [member](CZeltDoc&, Profile& profile) {
            return static_cast<double>(ReadWindowCriteria(profile, kDopGdop).*member);
        };
    };
    static const std::vector<Reader> readers = {
        {KeyOf(kStartTime),
         [](CZeltDoc& doc, Profile&) {
             const PredictionEngine& e = doc.Engine();
             return e.TimeZone().ToLocal(e.StartTime()) - kToday * 86400.0;
         },
         nullptr, false, nullptr},
        {KeyOf(kDuration), engine(&PredictionEngine::Duration), "--duration", false, nullptr},
        {KeyOf(kLocalMinusUtc),
         [](CZeltDoc& doc, Profile&) { return doc.Engine().TimeZone().OffsetAt(doc.Engine().StartTime()); },
         nullptr, false, nullptr},
        {KeyOf(kUseCurtain), engine(&PredictionEngine::UseCurtain), nullptr, false, nullptr},
        {KeyOf(kEvMin), engine(&PredictionEngine::ElevMinTenths), "--mask", true, nullptr},
        {KeyOf(kDopMode), engine(&PredictionEngine::DopMode3D), nullptr, false, nullptr},
        {KeyOf(kDopType), engine(&PredictionEngine::DopType), nullptr, false, nullptr},
        {KeyOf(kUtcAxis), [](CZeltDoc& doc, Profile&) { return doc.UtcAxis() ? 1.0 : 0.0; }, nullptr, false,
         nullptr},
        {KeyOf(kSearchDays), criteria(&WindowCriteria::days), "--days", true, "days"},
        {KeyOf(kSearchMinSats), criteria(&WindowCriteria::minSats), "--min-sats", true, "minSats"},
        {KeyOf(kSearchMaxDop), criteria(&WindowCriteria::maxDop), "--max-dop", true, "maxDop"},
        {KeyOf(kSearchMinMinutes), criteria(&WindowCriteria::minMinutes), "--min-length", true, "minMinutes"},
        // The DOP type whose searches a kept limit serves.
        {KeyOf(kSearchMaxDopType),
         [](CZeltDoc&, Profile& profile) {
             constexpr double kKept = 1.5;
             kSearchMaxDop.Write(profile, kKept);
             for (int type = kDopGdop; type <= kDopTdop; ++type) {
                 if (ReadWindowCriteria(profile, type).maxDop == kKept)
                     return double(type);
             }
             return -1.0;
         },
         nullptr, false, nullptr},
        {KeyOf(kSearchStepSeconds), criteria(&WindowCriteria::stepSeconds), "--step", true, "step"},
        // The document reads them with the terrain's tiles; the reach alone is read through the entry.
        {KeyOf(kAntennaHeight), [](CZeltDoc&, Profile& profile) { return kAntennaHeight.Read(profile); },
         "--antenna-height", true, nullptr},
        {KeyOf(kTerrainRadius), [](CZeltDoc&, Profile& profile) { return kTerrainRadius.Read(profile); },
         "--terrain-radius", true, nullptr},
        // The main frame reads the age of stale data through the entry itself.
        {KeyOf(kStaleDays), [](CZeltDoc&, Profile& profile) { return double(kStaleDays.Read(profile)); },
         nullptr, false, nullptr},
    };
    return readers;
}

const Reader* FindReader(const std::string& key)
{
    for (const Reader& reader : Readers()) {
        if (reader.key == key)
            return &reader;
    }
    return nullptr;
}

class SettingRegistryTest : public DocumentTest
{
  protected:
    // What the reader makes of `value` stored under the entry.
    template <typename T> double ReadBack(const Setting<T>& setting, const Reader& reader, T value)
    {
        MemoryProfile fresh;
        profile = fresh;
        setting.Write(profile, value);
        CZeltDoc& doc = MakeDocument();
        return reader.read(doc, profile);
    }

    // Whether the command line takes `value`, written in the option's unit.
    template <typename T> static bool OptionTakes(const Setting<T>& setting, const Reader& reader, T value)
    {
        const std::string text = Printf("%.10g", value * setting.shownScale);
        const CommandLineParse parse = ParseCommandLine({"--windows", reader.option, text});
        return parse.error.rfind(std::string(reader.option) + ":", 0) != 0;
    }

    // Whether the Find Windows dialog's field holds `value` within its limits.
    template <typename T> bool FieldTakes(const Reader& reader, T value)
    {
        FindWindowsDialog dialog(MakeDocument(), WindowCriteria{});
        auto* field = dialog.findChild<CFieldWnd*>(QString::fromLatin1(reader.dialogField));
        EXPECT_NE(field, nullptr) << reader.dialogField;
        if (field == nullptr)
            return false;
        // A value the field's width or sign cannot show is no value it holds: it shows another.
        SetFieldValue(*field, static_cast<double>(value));
        const std::string shown = field->Field()->Display();
        const double held = std::strtod(shown.c_str(), nullptr);
        return field->Field()->InRange() && std::fabs(held - static_cast<double>(value)) < kShownTolerance;
    }

    template <typename T> void Check(const Setting<T>& setting)
    {
        const std::string key = KeyOf(setting);
        SCOPED_TRACE(key);
        const Reader* reader = FindReader(key);
        ASSERT_NE(reader, nullptr) << "a setting without its readers in this test";
        ASSERT_TRUE(setting.Accepts(setting.defaultValue));
        ASSERT_LT(setting.min, setting.max);

        // The smallest step the shown unit can tell apart, in the stored unit.
        const T step = std::is_same_v<T, int>
                           ? T(1)
                           : static_cast<T>(std::pow(10.0, -setting.decimals) / setting.shownScale);
        std::vector<T> outside = {static_cast<T>(setting.min - step), static_cast<T>(setting.max + step)};
        if constexpr (std::is_same_v<T, double>)
            outside.push_back(std::numeric_limits<double>::quiet_NaN());
        for (const T value : outside) {
            SCOPED_TRACE(Printf("outside: %.10g", static_cast<double>(value)));
            EXPECT_EQ(ReadBack(setting, *reader, value), static_cast<double>(setting.defaultValue));
            if (reader->option != nullptr) {
                EXPECT_FALSE(OptionTakes(setting, *reader, value));
            }
            if (reader->dialogField != nullptr) {
                EXPECT_FALSE(FieldTakes(*reader, value));
            }
        }
        for (const T value : {setting.min, setting.max}) {
            SCOPED_TRACE(Printf("inside: %.10g", static_cast<double>(value)));
            EXPECT_EQ(ReadBack(setting, *reader, value), static_cast<double>(value));
            if (reader->option != nullptr && (value != setting.min || reader->optionTakesMin)) {
                EXPECT_TRUE(OptionTakes(setting, *reader, value));
            }
            if (reader->dialogField != nullptr) {
                EXPECT_TRUE(FieldTakes(*reader, value));
            }
        }
    }
};

TEST_F(SettingRegistryTest, EveryReaderHoldsEachSettingToItsEntrysRange)
{
    std::set<std::string> entries;
    for (const IntSetting* setting : Settings::kIntSettings) {
        entries.insert(KeyOf(*setting));
        Check(*setting);
    }
    for (const DoubleSetting* setting : Settings::kDoubleSettings) {
        entries.insert(KeyOf(*setting));
        Check(*setting);
    }
    // No reader checked here for a setting the registry lost.
    for (const Reader& reader : Readers())
        EXPECT_TRUE(entries.contains(reader.key)) << reader.key;
}

TEST(SettingTest, RangeTextsShowTheUnitOfTheTexts)
{
    EXPECT_EQ(Settings::kEvMin.RangeText(), "from 0 to 89.9");
    EXPECT_EQ(Settings::kSearchMaxDop.RangeText(), "from 0.1 to 99.9");
    EXPECT_EQ(Settings::kSearchMinMinutes.RangeText(), "from 0 to 44640");
    EXPECT_EQ(ShownSettingValue(Settings::kDuration.max, Settings::kDuration.shownScale, 0), "24");
}

} // namespace
