// The settings read at start-up from a hostile profile: whatever the stored values, the document
// starts with every setting inside the range its dialog allows, and its captions can be built.
#include "../engine/FakeUi.h"
#include "document/CZeltDoc.h"
#include "document/MemoryProfile.h"
#include "document/ProfileKeys.h"
#include "document/Settings.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

using namespace ProfileKeys;

struct Key {
    const char* section;
    const char* key;
};

constexpr Key kKeys[] = {{kOperands, Settings::kStartTime.key},     {kOperands, Settings::kDuration.key},
                         {kOperands, Settings::kLocalMinusUtc.key}, {kOptions, Settings::kUseCurtain.key},
                         {kOptions, Settings::kEvMin.key},          {kOptions, Settings::kDopMode.key},
                         {kOptions, Settings::kDopType.key},        {kOptions, kDeselected},
                         {kGpsWeekRollover, kIfSemWeekIsLessThan},  {kGpsWeekRollover, kThenAdd}};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

class FixedClock : public Clock
{
  public:
    LocalDateTime Now() const override { return {2026, 12, 12, 10, 30, 0}; }
};

// Each entry: a key byte, a kind byte, then an int (4 bytes) or binary bytes (length byte first).
void FillProfile(MemoryProfile& profile, const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    while (at + 2 <= size) {
        const Key& key = kKeys[data[at] % kKeyCount];
        const bool binary = (data[at + 1] & 1) != 0;
        at += 2;
        if (!binary) {
            std::int32_t value = 0;
            const std::size_t n = std::min(sizeof value, size - at);
            std::memcpy(&value, data + at, n);
            at += n;
            profile.WriteInt(key.section, key.key, value);
            continue;
        }
        const std::size_t length = at < size ? std::min<std::size_t>(data[at], size - at - 1) : 0;
        const std::size_t from = std::min(at + 1, size);
        profile.WriteBinary(key.section, key.key,
                            std::vector<std::uint8_t>(data + from, data + from + length));
        at = from + length;
    }
}

bool Within(double value, double min, double max)
{
    return value >= min && value <= max;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MemoryProfile profile;
    FillProfile(profile, data, size);
    FakeUi ui;
    const EnglishLocaleTexts locale;
    const FixedClock clock;
    CZeltDoc doc(DocumentServices{profile, ui, locale, clock, std::string(), false, false, false});
    doc.OnNewDocument();
    const PredictionEngine& e = doc.Engine();
    const double startOfDay = std::fmod(e.TimeZone().ToLocal(e.StartTime()), 86400.0);
    if (!Within(e.Duration(), Settings::kDuration.min, Settings::kDuration.max) ||
        !Within(e.TimeZone().OffsetAt(e.StartTime()), -Settings::kLocalMinusUtc.max,
                Settings::kLocalMinusUtc.max) ||
        !Within(startOfDay, 0, Settings::kStartTime.max) || !Within(e.UseCurtain(), 0, 1) ||
        !Within(e.ElevMinTenths(), 0, Settings::kEvMin.max) || !Within(e.DopMode3D(), 0, 1) ||
        !Within(e.DopType(), 0, Settings::kDopType.max))
        __builtin_trap();
    // Every caption can be built; the mask's shows no negative angle.
    static_cast<void>(doc.SiteCaption() + doc.EpochCaption() + doc.OptionsCaption() +
                      doc.TimeCaption(e.CurrentTime()));
    if (doc.ElevMinCaption().find('-') != std::string::npos)
        __builtin_trap();
    return 0;
}
