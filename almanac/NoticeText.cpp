#include "almanac/NoticeText.h"

#include "almanac/GpsCalendar.h"
#include "almanac/TextNumber.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace
{

constexpr std::string_view kTitleStart = "NOTICE ADVISORY TO";
constexpr std::size_t kNumberLength = 7; // YYYYNNN
constexpr int kFirstNumberYear = 1980;
constexpr int kLastNumberYear = 2099;
// Keys are a few words: a colon further into a line belongs to free text.
constexpr std::size_t kMaxKeyLength = 64;
// A title names its source, number and (in a GENERAL) type within its first words.
constexpr std::size_t kMaxTitleLength = 256;
// The most notice numbers kept from one free text.
constexpr std::size_t kMaxNames = 100;
// The content guess reads no further.
constexpr std::size_t kMaxHeadLength = 16384;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr double kSecondsPerMinute = 60;

constexpr std::string_view kNoNotice = "The text holds no outage notice.";
constexpr std::string_view kNoneReadable = "No notice in the text could be read.";

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Upper(text[i]) != Upper(prefix[i]))
            return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// `word` is short: the search is linear in `text` for a fixed word.
std::size_t FindNoCase(std::string_view text, std::string_view word)
{
    if (word.empty() || text.size() < word.size())
        return std::string_view::npos;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (StartsWithNoCase(text.substr(i), word))
            return i;
    }
    return std::string_view::npos;
}

// The value of all-digit text of at most nine digits.
std::optional<int> DigitsValue(std::string_view text)
{
    constexpr std::size_t kMaxDigits = 9;
    if (text.empty() || text.size() > kMaxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The words a notice writes for a field that has no value: the stop of an open or cancelled outage.
// An empty value is none of them: a notice cut after the key must not read as open.
bool IsNoValue(std::string_view value)
{
    constexpr std::array<std::string_view, 6> kNoValues = {"N/A",  "NA",        "UFN",
                                                           "NONE", "CANCELLED", "CANCELED"};
    return std::any_of(kNoValues.begin(), kNoValues.end(),
                       [value](std::string_view none) { return EqualsNoCase(value, none); });
}

bool IsNoticeNumber(std::string_view text)
{
    const std::optional<int> year =
        text.size() == kNumberLength ? DigitsValue(text.substr(0, 4)) : std::nullopt;
    const std::optional<int> sequence = year ? DigitsValue(text.substr(4)) : std::nullopt;
    return sequence && *year >= kFirstNumberYear && *year <= kLastNumberYear && *sequence > 0;
}

// The notice numbers in a text: runs of exactly seven digits not joined to a letter, first
// occurrence first, at most `limit`.
std::vector<std::string> NoticeNumbersIn(std::string_view text, std::size_t limit)
{
    std::vector<std::string> numbers;
    std::size_t i = 0;
    while (i < text.size() && numbers.size() < limit) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        const std::string_view run = text.substr(begin, i - begin);
        const bool joined =
            (begin > 0 && IsLetter(text[begin - 1])) || (i < text.size() && IsLetter(text[i]));
        if (!joined && IsNoticeNumber(run) && std::find(numbers.begin(), numbers.end(), run) == numbers.end())
            numbers.emplace_back(run);
    }
    return numbers;
}

// The next line of `rest`, without its LF; `rest` moves past it.
std::string_view TakeLine(std::string_view& rest)
{
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

// A line without the CRs that end it (CR LF, and CR CR LF as some transfers leave it).
std::string_view WithoutCarriageReturns(std::string_view line)
{
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

bool IsTitle(std::string_view line)
{
    return StartsWithNoCase(line, kTitleStart);
}

// A '<' that opens a tag, a closing tag, a comment or a declaration; "A < B" is text.
bool StartsTag(std::string_view text, std::size_t at)
{
    const char next = at + 1 < text.size() ? text[at + 1] : ' ';
    return text[at] == '<' && (IsLetter(next) || next == '/' || next == '!' || next == '?');
}

bool IsMarkup(std::string_view text)
{
    if (FindNoCase(text, "&lt;") != std::string_view::npos)
        return true;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (StartsTag(text, at))
            return true;
    }
    return false;
}

struct Entity {
    std::string_view name;
    char character;
};

// &lt; &gt; &amp; &quot; and the few more a page writes in plain notice text; any other '&' stays.
std::string Unescaped(std::string_view text)
{
    constexpr std::array<Entity, 7> kEntities = {{{"&lt;", '<'},
                                                  {"&gt;", '>'},
                                                  {"&amp;", '&'},
                                                  {"&quot;", '"'},
                                                  {"&apos;", '\''},
                                                  {"&#39;", '\''},
                                                  {"&nbsp;", ' '}}};
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto entity = text[i] != '&'
                                ? kEntities.end()
                                : std::find_if(kEntities.begin(), kEntities.end(), [&](const Entity& e) {
                                      return StartsWithNoCase(text.substr(i), e.name);
                                  });
        if (entity == kEntities.end()) {
            plain += text[i++];
            continue;
        }
        plain += entity->character;
        i += entity->name.size();
    }
    return plain;
}

// Tags that end a line of the text they show.
bool BreaksLine(std::string_view name)
{
    constexpr std::array<std::string_view, 13> kBlocks = {
        "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "title", "description", "item"};
    return std::any_of(kBlocks.begin(), kBlocks.end(),
                       [name](std::string_view block) { return EqualsNoCase(name, block); });
}

// The name of the tag that starts at text[at] ('<'), lower-case letters and digits.
std::string_view TagName(std::string_view text, std::size_t at)
{
    std::size_t begin = at + 1;
    if (begin < text.size() && text[begin] == '/')
        ++begin;
    std::size_t end = begin;
    while (end < text.size() && (IsLetter(text[end]) || IsDigit(text[end])))
        ++end;
    return text.substr(begin, end - begin);
}

// The text markup shows: tags dropped, <br> and the block tags turned into line ends.
std::string WithoutTags(std::string_view text)
{
    constexpr std::string_view kCdataStart = "<![CDATA[";
    constexpr std::string_view kCdataEnd = "]]>";
    std::string plain;
    plain.reserve(text.size());
    // Where the next '>' lies: found once per tag, so a text of unclosed '<' stays linear.
    std::size_t close = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i).starts_with(kCdataStart) || text.substr(i).starts_with(kCdataEnd)) {
            i += text.substr(i).starts_with(kCdataStart) ? kCdataStart.size() : kCdataEnd.size();
            continue;
        }
        const bool tag = StartsTag(text, i);
        if (close != std::string_view::npos && close <= i)
            close = text.find('>', i);
        if (!tag || close == std::string_view::npos) {
            plain += text[i++];
            continue;
        }
        const std::string_view name = TagName(text, i);
        const bool newLine = plain.empty() || plain.back() != '\n';
        if (EqualsNoCase(name, "br") || (BreaksLine(name) && newLine))
            plain += '\n';
        i = close + 1;
    }
    return plain;
}

std::string PlainText(std::string_view markup)
{
    // An RSS description holds the page's markup escaped: unescape it to see the tags, drop them,
    // then unescape the text they held.
    const std::string tagged =
        FindNoCase(markup, "&lt;") != std::string_view::npos ? Unescaped(markup) : std::string(markup);
    return Unescaped(WithoutTags(tagged));
}

enum class Key : std::uint8_t {
    Type,
    Number,
    Dtg,
    Reference,
    Svn,
    Prn,
    StartJday,
    StartTime,
    StartDate,
    StopJday,
    StopTime,
    StopDate,
    UnusableJday,
    UnusableTime,
    UnusableDate,
    DecomJday,
    DecomTime,
    DecomDate,
    Generated,
    EventStart,
    EventEnd,
    SatelliteAffected,
    SpaceVehicleId,
    Signals,
    Count
};
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

constexpr std::string_view kTypeKey = "# TYPE";

struct KeyName {
    Key key;
    std::string_view name; // upper case, single spaces; '#' stands for NANU, NAGU or NAQU
};

constexpr std::array<KeyName, 26> kKeyNames = {{
    {Key::Type, kTypeKey},
    {Key::Number, "# NUMBER"},
    {Key::Dtg, "# DTG"},
    {Key::Reference, "REFERENCE #"},
    {Key::Reference, "# REFERENCED TO"},
    {Key::Svn, "SVN"},
    {Key::Prn, "PRN"},
    {Key::StartJday, "START JDAY"},
    {Key::StartTime, "START TIME ZULU"},
    {Key::StartDate, "START CALENDAR DATE"},
    {Key::StopJday, "STOP JDAY"},
    {Key::StopTime, "STOP TIME ZULU"},
    {Key::StopDate, "STOP CALENDAR DATE"},
    {Key::UnusableJday, "UNUSABLE START JDAY"},
    {Key::UnusableTime, "UNUSABLE START TIME ZULU"},
    {Key::UnusableDate, "UNUSABLE START CALENDAR DATE"},
    {Key::DecomJday, "DECOMMISSIONING START JDAY"},
    {Key::DecomTime, "DECOMMISSIONING START TIME ZULU"},
    {Key::DecomDate, "DECOMMISSIONING START CALENDAR DATE"},
    {Key::Generated, "DATE GENERATED"},
    {Key::EventStart, "START DATE EVENT"},
    {Key::EventEnd, "END DATE EVENT"},
    {Key::SatelliteAffected, "SATELLITE AFFECTED"},
    {Key::SpaceVehicleId, "SPACE VEHICLE ID"},
    {Key::Signals, "SIGNAL(S) AFFECTED"},
    {Key::Signals, "SIGNALS AFFECTED"},
}};

struct SourceWord {
    NoticeSource source;
    std::string_view word;
};

constexpr std::array<SourceWord, 3> kSourceWords = {
    {{NoticeSource::Nanu, "NANU"}, {NoticeSource::Nagu, "NAGU"}, {NoticeSource::Naqu, "NAQU"}}};

// Whether `key` is `pattern`, its '#' being one of the source words; `word` says which.
bool MatchKey(std::string_view key, std::string_view pattern, std::optional<NoticeSource>& word)
{
    const std::size_t hash = pattern.find('#');
    if (hash == std::string_view::npos)
        return key == pattern;
    const std::string_view before = pattern.substr(0, hash);
    const std::string_view after = pattern.substr(hash + 1);
    if (!key.starts_with(before) || !key.ends_with(after) || key.size() < before.size() + after.size())
        return false;
    const std::string_view middle = key.substr(before.size(), key.size() - before.size() - after.size());
    for (const SourceWord& w : kSourceWords) {
        if (middle == w.word) {
            word = w.source;
            return true;
        }
    }
    return false;
}

// A key as the table names it: upper case, runs of white space as one space, without the "(UTC)"
// that the NAGU time keys end in.
std::string NormalKey(std::string_view key)
{
    constexpr std::string_view kUtc = " (UTC)";
    std::string normal;
    for (const char c : TrimmedText(key)) {
        if (IsBlank(c)) {
            if (!normal.empty() && normal.back() != ' ')
                normal += ' ';
        } else {
            normal += Upper(c);
        }
    }
    if (normal.ends_with(kUtc))
        normal.resize(normal.size() - kUtc.size());
    return normal;
}

struct KeyValue {
    std::string key;
    std::string_view value;
};

// "KEY: VALUE", after the "1." that begins section 1 of a NANU.
std::optional<KeyValue> SplitKeyValue(std::string_view line)
{
    line = TrimmedText(line);
    if (line.starts_with("1."))
        line = TrimmedText(line.substr(2));
    const std::size_t colon = line.substr(0, std::min(line.size(), kMaxKeyLength + 1)).find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    return KeyValue{NormalKey(line.substr(0, colon)), TrimmedText(line.substr(colon + 1))};
}

// A title line: "NOTICE ADVISORY TO NAVSTAR USERS (NANU) 2022016 NANU TYPE: GENERAL".
struct Title {
    std::optional<NoticeSource> source;
    std::optional<std::string> number;
    std::optional<std::string_view> type;
};

struct TitleWord {
    NoticeSource source;
    std::string_view code;
    std::string_view users;
};

constexpr std::array<TitleWord, 3> kTitleWords = {{{NoticeSource::Nanu, "(NANU)", "NAVSTAR USERS"},
                                                   {NoticeSource::Nagu, "(NAGU)", "GALILEO USERS"},
                                                   {NoticeSource::Naqu, "(NAQU)", "QZSS USERS"}}};

Title ReadTitle(std::string_view line)
{
    line = line.substr(0, std::min(line.size(), kMaxTitleLength));
    Title title;
    for (const TitleWord& w : kTitleWords) {
        if (FindNoCase(line, w.code) != std::string_view::npos ||
            FindNoCase(line, w.users) != std::string_view::npos) {
            title.source = w.source;
            break;
        }
    }
    const std::size_t typeAt = FindNoCase(line, "TYPE:");
    std::vector<std::string> numbers = NoticeNumbersIn(line.substr(0, typeAt), 1);
    if (!numbers.empty())
        title.number = std::move(numbers.front());
    if (typeAt != std::string_view::npos)
        title.type = TrimmedText(line.substr(typeAt + std::string_view("TYPE:").size()));
    return title;
}

// What a notice's lines give, as views into them.
struct NoticeFields {
    bool titled = false;
    Title title;
    std::optional<NoticeSource> keySource; // the word of its TYPE key
    std::array<std::optional<std::string_view>, kKeyCount> values{};

    std::optional<std::string_view> operator[](Key k) const { return values[static_cast<std::size_t>(k)]; }
};

void TakeKeyValue(const KeyValue& kv, NoticeFields& fields)
{
    for (const KeyName& name : kKeyNames) {
        std::optional<NoticeSource> word;
        if (!MatchKey(kv.key, name.name, word))
            continue;
        std::optional<std::string_view>& value = fields.values[static_cast<std::size_t>(name.key)];
        if (value)
            return; // the first of a key counts
        value = kv.value;
        if (name.key == Key::Type)
            fields.keySource = word;
        return;
    }
}

// The fields of one notice's lines. A GENERAL's free text between its "***" lines is not read for
// keys.
NoticeFields ReadFields(std::string_view lines)
{
    NoticeFields fields;
    bool inFreeText = false;
    bool first = true;
    while (!lines.empty()) {
        const std::string_view line = WithoutCarriageReturns(TakeLine(lines));
        if (first && IsTitle(line)) {
            fields.titled = true;
            fields.title = ReadTitle(line);
        } else if (TrimmedText(line).starts_with("***")) {
            inFreeText = !inFreeText;
        } else if (!inFreeText) {
            if (const std::optional<KeyValue> kv = SplitKeyValue(line))
                TakeKeyValue(*kv, fields);
        }
        first = false;
    }
    return fields;
}

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::optional<int> MonthNumber(std::string_view name)
{
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (EqualsNoCase(name, kMonths[i]))
            return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

// The words of a value separated by blanks; at most `count`, none when there are more.
template <std::size_t N> std::optional<std::array<std::string_view, N>> Words(std::string_view text)
{
    std::array<std::string_view, N> words;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        const std::size_t begin = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        if (begin == i)
            break;
        if (count == N)
            return std::nullopt;
        words[count++] = text.substr(begin, i - begin);
    }
    return count == N ? std::optional(words) : std::nullopt;
}

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    int gpsDay = 0; // days from 1980-01-06
};

std::optional<Date> MakeDate(std::optional<int> year, std::optional<int> month, std::optional<int> day)
{
    if (!year || !month || !day)
        return std::nullopt;
    const std::optional<int> gpsDay = DaysFromGpsEpoch(*year, *month, *day);
    if (!gpsDay)
        return std::nullopt;
    return Date{*year, *month, *day, *gpsDay};
}

// "17 MAR 2022".
std::optional<Date> ParseNanuDate(std::string_view text)
{
    const auto words = Words<3>(text);
    if (!words || (*words)[0].size() > 2 || (*words)[2].size() != 4)
        return std::nullopt;
    return MakeDate(DigitsValue((*words)[2]), MonthNumber((*words)[1]), DigitsValue((*words)[0]));
}

double SecondsAt(int gpsDay, int hour, int minute)
{
    return GpsDayStart(gpsDay) + (hour * kMinutesPerHour + minute) * kSecondsPerMinute;
}

bool IsTimeOfDay(std::optional<int> hour, std::optional<int> minute)
{
    return hour && minute && *hour < kHoursPerDay && *minute < kMinutesPerHour;
}

// "1430" on the date.
std::optional<double> ParseZuluTime(const Date& date, std::string_view text)
{
    constexpr std::size_t kTimeLength = 4;
    if (text.size() != kTimeLength)
        return std::nullopt;
    const std::optional<int> hour = DigitsValue(text.substr(0, 2));
    const std::optional<int> minute = DigitsValue(text.substr(2, 2));
    if (!IsTimeOfDay(hour, minute))
        return std::nullopt;
    return SecondsAt(date.gpsDay, *hour, *minute);
}

// A DTG, "182156Z JAN 2022": day, hour and minute, then month and year.
std::optional<double> ParseDtg(std::string_view text)
{
    constexpr std::size_t kDayTimeLength = 7;
    const auto words = Words<3>(text);
    if (!words || (*words)[0].size() != kDayTimeLength || Upper((*words)[0].back()) != 'Z' ||
        (*words)[2].size() != 4)
        return std::nullopt;
    const std::string_view dayTime = (*words)[0];
    const std::optional<Date> date =
        MakeDate(DigitsValue((*words)[2]), MonthNumber((*words)[1]), DigitsValue(dayTime.substr(0, 2)));
    const std::optional<int> hour = DigitsValue(dayTime.substr(2, 2));
    const std::optional<int> minute = DigitsValue(dayTime.substr(4, 2));
    if (!date || !IsTimeOfDay(hour, minute))
        return std::nullopt;
    return SecondsAt(date->gpsDay, *hour, *minute);
}

// "2025-01-22 06:00", perhaps followed by "UTC".
std::optional<double> ParseNaguTime(std::string_view text)
{
    constexpr std::size_t kDateLength = 10;
    constexpr std::size_t kTimeLength = 5;
    constexpr std::string_view kUtc = "UTC";
    text = TrimmedText(text);
    if (text.size() > kUtc.size() && EqualsNoCase(text.substr(text.size() - kUtc.size()), kUtc))
        text = TrimmedText(text.substr(0, text.size() - kUtc.size()));
    if (text.size() < kDateLength || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::optional<Date> date = MakeDate(DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(5, 2)),
                                              DigitsValue(text.substr(8, 2)));
    if (!date || text.size() == kDateLength || !IsBlank(text[kDateLength]))
        return std::nullopt;
    const std::string_view time = TrimmedText(text.substr(kDateLength));
    if (time.size() != kTimeLength || time[2] != ':')
        return std::nullopt;
    const std::optional<int> hour = DigitsValue(time.substr(0, 2));
    const std::optional<int> minute = DigitsValue(time.substr(3, 2));
    if (!IsTimeOfDay(hour, minute))
        return std::nullopt;
    return SecondsAt(date->gpsDay, *hour, *minute);
}

// A time field of a notice: not there, there without a value (open, not applicable), unreadable, or
// a time.
struct NoticeTime {
    enum class Kind : std::uint8_t { Absent, NoValue, Bad, Given } kind = Kind::Absent;
    double seconds = 0;
};

NoticeTime Bad()
{
    return {NoticeTime::Kind::Bad, 0};
}

NoticeTime Given(std::optional<double> seconds)
{
    return seconds ? NoticeTime{NoticeTime::Kind::Given, *seconds} : Bad();
}

int DayOfYear(const Date& date)
{
    using namespace std::chrono;
    const sys_days thisDay =
        year{date.year} / month{static_cast<unsigned>(date.month)} / day{static_cast<unsigned>(date.day)};
    const sys_days newYear = year{date.year} / January / 1;
    return static_cast<int>((thisDay - newYear).count()) + 1;
}

// A NANU or NAQU time from its CALENDAR DATE and TIME ZULU; the JDAY, which has no year, must be
// the day of that date.
NoticeTime NanuTime(const NoticeFields& fields, Key jdayKey, Key timeKey, Key dateKey)
{
    const std::optional<std::string_view> jday = fields[jdayKey];
    const std::optional<std::string_view> time = fields[timeKey];
    const std::optional<std::string_view> date = fields[dateKey];
    if (!jday && !time && !date)
        return {};
    const bool jdayGiven = jday && !IsNoValue(*jday);
    if (!date || IsNoValue(*date))
        return jdayGiven ? Bad() : NoticeTime{NoticeTime::Kind::NoValue, 0};
    const std::optional<Date> day = ParseNanuDate(*date);
    if (!day || !time)
        return Bad();
    if (jdayGiven) {
        const std::optional<int> dayOfYear = DigitsValue(*jday);
        if (!dayOfYear || *dayOfYear != DayOfYear(*day))
            return Bad();
    }
    return Given(ParseZuluTime(*day, *time));
}

NoticeTime NaguTime(const NoticeFields& fields, Key key)
{
    const std::optional<std::string_view> value = fields[key];
    if (!value)
        return {};
    if (IsNoValue(*value))
        return {NoticeTime::Kind::NoValue, 0};
    return Given(ParseNaguTime(*value));
}

struct TypeEffect {
    std::string_view type;
    NoticeEffect effect;
};

constexpr std::array<TypeEffect, 12> kNanuTypes = {{{"FCSTDV", NoticeEffect::Planned},
                                                    {"FCSTMX", NoticeEffect::Planned},
                                                    {"FCSTUUFN", NoticeEffect::Planned},
                                                    {"FCSTEXTD", NoticeEffect::Extended},
                                                    {"FCSTRESCD", NoticeEffect::Moved},
                                                    {"FCSTCANC", NoticeEffect::Cancelled},
                                                    {"FCSTSUMM", NoticeEffect::Actual},
                                                    {"UNUSUFN", NoticeEffect::Open},
                                                    {"UNUSABLE", NoticeEffect::Actual},
                                                    {"UNUNOREF", NoticeEffect::Closed},
                                                    {"USABINIT", NoticeEffect::Usable},
                                                    {"DECOM", NoticeEffect::Decommissioned}}};

constexpr std::array<TypeEffect, 8> kNaguTypes = {{{"PLN_MANV", NoticeEffect::Planned},
                                                   {"PLN_OUTAGE", NoticeEffect::Planned},
                                                   {"RESCH", NoticeEffect::Moved},
                                                   {"CANCEL", NoticeEffect::Cancelled},
                                                   {"EXTNS", NoticeEffect::Extended},
                                                   {"UNP_UNUFN", NoticeEffect::Open},
                                                   {"UNP_SHTRCVR", NoticeEffect::Closed},
                                                   {"USABLE", NoticeEffect::Usable}}};

// A type no table names (GENERAL, LAUNCH, LEAPSEC, what a later year adds) is information.
template <std::size_t N> NoticeEffect EffectOf(const std::array<TypeEffect, N>& table, std::string_view type)
{
    for (const TypeEffect& t : table) {
        if (EqualsNoCase(type, t.type))
            return t.effect;
    }
    return NoticeEffect::Information;
}

// The prefixes of the NAQU types that concern the whole satellite; the others name one signal.
constexpr std::array<std::string_view, 2> kNaquSatellitePrefixes = {"PNT_", "ALL_"};

// A NAQU type without its signal prefix, and whether that prefix concerns the whole satellite.
std::string_view NaquBaseType(std::string_view type, bool& wholeSatellite)
{
    const std::size_t underscore = type.find('_');
    const std::string_view prefix = type.substr(0, underscore == std::string_view::npos ? 0 : underscore + 1);
    wholeSatellite = std::any_of(kNaquSatellitePrefixes.begin(), kNaquSatellitePrefixes.end(),
                                 [prefix](std::string_view p) { return EqualsNoCase(prefix, p); });
    return type.substr(prefix.size());
}

// Types whose body is free text for the user to read, the notice numbers it names being of interest.
bool IsFreeTextType(std::string_view baseType)
{
    return StartsWithNoCase(baseType, "GENERAL") || EqualsNoCase(baseType, "LAUNCH") ||
           EqualsNoCase(baseType, "LEAPSEC");
}

bool NeedsStart(NoticeEffect effect)
{
    return effect != NoticeEffect::Cancelled && effect != NoticeEffect::Extended &&
           effect != NoticeEffect::Information;
}

// Notices that give an outage's end, or say it has none ("UFN"): one without the stop fields at all
// is cut short, not an outage without end.
bool NeedsStopField(NoticeEffect effect)
{
    return effect == NoticeEffect::Planned || effect == NoticeEffect::Moved ||
           effect == NoticeEffect::Actual || effect == NoticeEffect::Closed;
}

constexpr int kFirstQzssPrn = 193;

// The GSAT numbers of the Galileo satellites and their SVIDs as the European GNSS Service Centre's
// constellation information page lists them (www.gsc-europa.eu, "Constellation Information"); the
// notices here agree where they give both (GSAT0102 E12, GSAT0219 E36, GSAT0223 E34, GSAT0224 E10).
// Satellites retired before that list (GSAT0104) are left out: an SVID can be reassigned.
struct GsatSvid {
    int gsat;
    int svid;
};

constexpr std::array<GsatSvid, 31> kGsatSvids = {{
    {101, 11}, {102, 12}, {103, 19}, {201, 18}, {202, 14}, {203, 26}, {204, 22}, {205, 24},
    {206, 30}, {207, 7},  {208, 8},  {209, 9},  {210, 1},  {211, 2},  {212, 3},  {213, 4},
    {214, 5},  {215, 21}, {216, 25}, {217, 27}, {218, 31}, {219, 36}, {220, 13}, {221, 15},
    {222, 33}, {223, 34}, {224, 10}, {225, 29}, {226, 23}, {227, 6},  {232, 16},
}};

std::optional<int> SvidOfGsat(int gsat)
{
    const auto found = std::find_if(kGsatSvids.begin(), kGsatSvids.end(),
                                    [gsat](const GsatSvid& entry) { return entry.gsat == gsat; });
    return found == kGsatSvids.end() ? std::nullopt : std::optional<int>(found->svid);
}

std::optional<SatelliteId> Catalogued(GnssSystem system, std::optional<long long> number)
{
    if (!number || *number < 1 || *number > MaxSatelliteNumber(system))
        return std::nullopt;
    return SatelliteId{system, static_cast<int>(*number)};
}

// "GSAT0102": one satellite's GSAT number.
std::optional<int> GsatNumber(std::string_view value)
{
    constexpr std::string_view kGsat = "GSAT";
    constexpr std::size_t kGsatDigits = 4;
    if (value.size() != kGsat.size() + kGsatDigits || !StartsWithNoCase(value, kGsat))
        return std::nullopt;
    return DigitsValue(value.substr(kGsat.size()));
}

int SpaceVehicleNumber(std::optional<std::string_view> value)
{
    constexpr long long kMaxSpaceVehicle = 9999;
    const std::optional<long long> number = value ? ParseInteger(*value) : std::nullopt;
    return number && *number > 0 && *number <= kMaxSpaceVehicle ? static_cast<int>(*number) : 0;
}

bool TakeReference(std::optional<std::string_view> value, OutageNotice& notice)
{
    if (!value || IsNoValue(*value))
        return true;
    // "2022004", or the first of a list ("2019027, 2019028"): a chain follows one notice.
    std::vector<std::string> numbers = NoticeNumbersIn(*value, 1);
    if (numbers.empty())
        return false;
    notice.reference = std::move(numbers.front());
    return true;
}

// The start and stop from their fields; false when one is unreadable, the effect needs a start or
// stop field that is not there, or the stop lies before the start.
bool TakeTimes(NoticeTime start, NoticeTime stop, OutageNotice& notice)
{
    using Kind = NoticeTime::Kind;
    if (start.kind == Kind::Bad || stop.kind == Kind::Bad ||
        (stop.kind == Kind::Absent && NeedsStopField(notice.effect)))
        return false;
    if (start.kind == Kind::Given)
        notice.start = start.seconds;
    if (stop.kind == Kind::Given)
        notice.stop = stop.seconds;
    if (NeedsStart(notice.effect) && !notice.start)
        return false;
    return !(notice.start && notice.stop && *notice.stop < *notice.start);
}

bool ReadNanuOrNaqu(const NoticeFields& fields, OutageNotice& notice)
{
    bool wholeSatellite = true;
    const std::string_view baseType =
        notice.source == NoticeSource::Naqu ? NaquBaseType(notice.type, wholeSatellite) : notice.type;
    notice.effect = wholeSatellite ? EffectOf(kNanuTypes, baseType) : NoticeEffect::Information;
    if (fields[Key::Dtg])
        notice.issued = ParseDtg(*fields[Key::Dtg]);
    if (!TakeReference(fields[Key::Reference], notice))
        return false;
    notice.spaceVehicle = SpaceVehicleNumber(fields[Key::Svn]);
    const std::optional<long long> prn = fields[Key::Prn] ? ParseInteger(*fields[Key::Prn]) : std::nullopt;
    if (notice.source == NoticeSource::Nanu)
        notice.satellite = Catalogued(GnssSystem::Gps, prn);
    else if (wholeSatellite && prn)
        notice.satellite = Catalogued(GnssSystem::Qzss, *prn - (kFirstQzssPrn - 1));

    if (notice.effect == NoticeEffect::Decommissioned) {
        NoticeTime start = NanuTime(fields, Key::UnusableJday, Key::UnusableTime, Key::UnusableDate);
        if (start.kind == NoticeTime::Kind::Absent)
            start = NanuTime(fields, Key::DecomJday, Key::DecomTime, Key::DecomDate);
        return TakeTimes(start, {}, notice);
    }
    return TakeTimes(NanuTime(fields, Key::StartJday, Key::StartTime, Key::StartDate),
                     NanuTime(fields, Key::StopJday, Key::StopTime, Key::StopDate), notice);
}

bool ReadNagu(const NoticeFields& fields, OutageNotice& notice)
{
    const std::optional<std::string_view> signals = fields[Key::Signals];
    const bool wholeSatellite = !signals || EqualsNoCase(*signals, "ALL");
    notice.effect = wholeSatellite ? EffectOf(kNaguTypes, notice.type) : NoticeEffect::Information;
    const NoticeTime generated = NaguTime(fields, Key::Generated);
    if (generated.kind == NoticeTime::Kind::Given)
        notice.issued = generated.seconds;
    if (!TakeReference(fields[Key::Reference], notice))
        return false;
    const std::optional<int> gsat =
        fields[Key::SatelliteAffected] ? GsatNumber(*fields[Key::SatelliteAffected]) : std::nullopt;
    notice.spaceVehicle = gsat.value_or(0);
    const std::optional<std::string_view> svid = fields[Key::SpaceVehicleId];
    if (svid)
        notice.satellite = Catalogued(GnssSystem::Galileo, ParseInteger(*svid));
    else if (gsat)
        notice.satellite = Catalogued(GnssSystem::Galileo, SvidOfGsat(*gsat));
    return TakeTimes(NaguTime(fields, Key::EventStart), NaguTime(fields, Key::EventEnd), notice);
}

constexpr std::string_view SourceTitle(NoticeSource source)
{
    constexpr std::array<std::string_view, 3> kTitles = {"NOTICE ADVISORY TO NAVSTAR USERS (NANU) ",
                                                         "NOTICE ADVISORY TO GALILEO USERS (NAGU) ",
                                                         "NOTICE ADVISORY TO QZSS USERS (NAQU) "};
    return kTitles[static_cast<std::size_t>(source)];
}

// The lines with LF ends; a notice found without its title line gets one, so that its text read
// again, alone or after others, is this notice.
std::string NoticeText(std::string_view lines, bool titled, NoticeSource source, const std::string& number)
{
    std::string text;
    text.reserve(lines.size() + kMaxTitleLength);
    if (!titled)
        text.append(SourceTitle(source)).append(number) += '\n';
    while (!lines.empty())
        text.append(WithoutCarriageReturns(TakeLine(lines))) += '\n';
    return text;
}

std::vector<std::string> NamedNotices(std::string_view lines, const OutageNotice& notice)
{
    std::vector<std::string> names = NoticeNumbersIn(lines, kMaxNames + 2);
    std::erase_if(names, [&](const std::string& n) { return n == notice.number || n == notice.reference; });
    if (names.size() > kMaxNames)
        names.resize(kMaxNames);
    return names;
}

enum class Outcome : std::uint8_t { NoNotice, Skipped, Read };

// One notice from its lines: from a title line to the next, or the lines before the first title.
Outcome ReadNotice(std::string_view lines, OutageNotice& notice)
{
    const NoticeFields fields = ReadFields(lines);
    const std::optional<NoticeSource> source = fields.title.source ? fields.title.source : fields.keySource;
    if (!fields.titled && !fields.keySource)
        return Outcome::NoNotice;
    std::optional<std::string> number = fields.title.number;
    if (const std::optional<std::string_view> field = fields[Key::Number]; field && IsNoticeNumber(*field))
        number = std::string(*field);
    const std::optional<std::string_view> type = fields[Key::Type] ? fields[Key::Type] : fields.title.type;
    if (!source || !number || !type || type->empty())
        return Outcome::Skipped;

    notice.source = *source;
    notice.number = *number;
    notice.type = *type;
    const bool read =
        *source == NoticeSource::Nagu ? ReadNagu(fields, notice) : ReadNanuOrNaqu(fields, notice);
    if (!read)
        return Outcome::Skipped;
    bool wholeSatellite = true;
    const std::string_view baseType = *source == NoticeSource::Naqu
                                          ? NaquBaseType(notice.type, wholeSatellite)
                                          : std::string_view(notice.type);
    if (IsFreeTextType(baseType))
        notice.names = NamedNotices(lines, notice);
    notice.text = NoticeText(lines, fields.titled, *source, notice.number);
    return Outcome::Read;
}

// Hands each notice's lines to `onNotice`: the lines before the first title line, then from each
// title line to the next.
template <typename OnNotice> void SplitNotices(std::string_view text, OnNotice onNotice)
{
    std::size_t begin = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (at > begin && IsTitle(text.substr(at, next - at))) {
            onNotice(text.substr(begin, at - begin));
            begin = at;
        }
        at = next;
    }
    if (begin < text.size())
        onNotice(text.substr(begin));
}

} // namespace

NoticeTextResult ReadNotices(std::string_view text)
{
    std::string plain;
    if (IsMarkup(text)) {
        plain = PlainText(text);
        text = plain;
    }
    NoticeTextResult result;
    long attempts = 0;
    SplitNotices(text, [&](std::string_view lines) {
        if (attempts >= kMaxNotices) {
            ++result.skipped;
            return;
        }
        OutageNotice notice;
        const Outcome outcome = ReadNotice(lines, notice);
        if (outcome == Outcome::NoNotice)
            return;
        ++attempts;
        if (outcome == Outcome::Read)
            result.notices.push_back(std::move(notice));
        else
            ++result.skipped;
    });
    if (result.notices.empty())
        result.errorText = result.skipped > 0 ? kNoneReadable : kNoNotice;
    return result;
}

std::optional<NoticeSource> NoticeSourceOfText(std::string_view head)
{
    head = head.substr(0, std::min(head.size(), kMaxHeadLength));
    std::string plain;
    if (IsMarkup(head)) {
        plain = PlainText(head);
        head = plain;
    }
    while (!head.empty()) {
        const std::string_view line = WithoutCarriageReturns(TakeLine(head));
        if (IsTitle(line)) {
            if (const std::optional<NoticeSource> source = ReadTitle(line).source)
                return source;
            continue;
        }
        std::optional<NoticeSource> word;
        if (const std::optional<KeyValue> kv = SplitKeyValue(line); kv && MatchKey(kv->key, kTypeKey, word))
            return word;
    }
    return std::nullopt;
}
