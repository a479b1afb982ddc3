/*
 * Keeps a three-letter month stretch and month_ in step. After a keystroke, Validate lowercases
 * the cells and looks at which cell was typed: a first or second letter is looked up by prefix, a
 * third must complete a month name. The chosen month is written back whole by Write.
 */
#include "fields/CUFieldMonth.h"

#include "engine/GpsTime.h"
#include "fields/CField.h"
#include "fields/FieldText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{

constexpr int kJanuary = 1;
constexpr int kDecember = 12;

// The month a typed prefix picks. `keepNamed`: a text that already names a month stays that month
// (the prefix is shared by several months).
struct MonthPrefix {
    std::string_view prefix;
    int month;
    bool keepNamed;
};

// Lookups scan in order and take the first match. Entries marked keepNamed are letters several
// months share: a (Apr, Aug), j (Jan, Jun, Jul) and m (Mar, May).
constexpr std::array<MonthPrefix, 8> kFirstLetters = {{
    {"a", 4, true},
    {"d", 12, false},
    {"f", 2, false},
    {"j", 1, true},
    {"m", 3, true},
    {"n", 11, false},
    {"o", 10, false},
    {"s", 9, false},
}};

// The two-letter prefixes that still leave a choice are ju (Jun, Jul) and ma (Mar, May); they keep
// an already named month.
constexpr std::array<MonthPrefix, 10> kFirstTwoLetters = {{
    {"ap", 4, false},
    {"au", 8, false},
    {"de", 12, false},
    {"fe", 2, false},
    {"ja", 1, false},
    {"ju", 6, true},
    {"ma", 3, true},
    {"no", 11, false},
    {"oc", 10, false},
    {"se", 9, false},
}};

// 1..12, or 0 when the text names no month.
int NamedMonth(std::string_view text)
{
    for (int month = kJanuary; month <= kDecember; ++month) {
        if (text == MonthName(month))
            return month;
    }
    return 0;
}

// Returns 0 when no prefix matches, which makes Validate refuse the keystroke.
template <std::size_t N>
int MonthFromPrefix(const std::array<MonthPrefix, N>& table, std::string_view text, int named)
{
    for (const MonthPrefix& entry : table) {
        if (text.starts_with(entry.prefix))
            return entry.keepNamed && named != 0 ? named : entry.month;
    }
    return 0;
}

} // namespace

CUFieldMonth::CUFieldMonth(CField& owner, int start)
    : CUField(owner, start, kLength), month_(std::max(NamedMonth(Text(Start(), End())), kJanuary))
{
}

bool CUFieldMonth::Validate(Ui& /*ui*/)
{
    // This is the cell the keystroke landed in: 0, 1 or 2 within the stretch.
    const int typedAt = Owner().Caret() - Start();
    for (int k = Start(); k <= End(); ++k) {
        // Every cell must be a letter once lowered, not just the typed one; otherwise the
        // keystroke is refused.
        if (!IsLowerLetter(ToLowerLetter(At(k))))
            return false;
        Put(k, ToLowerLetter(At(k)));
    }
    const std::string_view text = Text(Start(), End());
    const int named = NamedMonth(text);
    int month = 0;
    // For example, 'j' typed over "dec" gives "jec": it names nothing, so "j" picks January. 'u'
    // typed second over "jan" gives "jun" and June, and over "jul" it keeps July.
    switch (typedAt) {
    case 0:
        month = MonthFromPrefix(kFirstLetters, text, named);
        break;
    case 1:
        month = MonthFromPrefix(kFirstTwoLetters, text, named);
        break;
    case 2:
        month = named;
        break;
    default:
        break;
    }
    if (month == 0)
        return false;
    Write(month);
    return true;
}

void CUFieldMonth::Write(int month)
{
    // Out-of-range numbers are clamped, so MonthName only ever sees 1..12.
    month_ = std::clamp(month, kJanuary, kDecember);
    const std::string_view name = MonthName(month_);
    for (int k = 0; k < kLength; ++k)
        Put(Start() + k, name[static_cast<std::size_t>(k)]);
}
