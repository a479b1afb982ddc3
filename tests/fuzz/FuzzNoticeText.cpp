// Reads arbitrary bytes as outage notices and resolves them. What is read must hold together, a
// plain text's notices must read back from their kept texts as themselves, and the outages must be
// ordered, of catalogued satellites and last some time.
#include "almanac/NoticeText.h"
#include "almanac/OutageResolution.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace
{

bool IsNoticeNumber(const std::string& number)
{
    return number.size() == 7 && number.find_first_not_of("0123456789") == std::string::npos;
}

bool HoldsTogether(const OutageNotice& n)
{
    const bool needsStart = n.effect != NoticeEffect::Cancelled && n.effect != NoticeEffect::Extended &&
                            n.effect != NoticeEffect::Information;
    return IsNoticeNumber(n.number) && !n.type.empty() &&
           (n.reference.empty() || IsNoticeNumber(n.reference)) &&
           (!n.satellite || IsCatalogued(*n.satellite)) && (n.start || !needsStart) &&
           (!n.start || !n.stop || *n.stop >= *n.start) && n.text.ends_with('\n') && n.names.size() <= 100;
}

// Markup is read as the plain text it shows, which need not be markup-free itself.
bool IsPlain(std::string_view text)
{
    return text.find('<') == std::string_view::npos && text.find('&') == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const NoticeTextResult result = ReadNotices(text);
    if (result.notices.empty() == result.errorText.empty() || result.skipped < 0 ||
        static_cast<long>(result.notices.size()) > kMaxNotices)
        __builtin_trap();
    std::string texts;
    for (const OutageNotice& notice : result.notices) {
        if (!HoldsTogether(notice))
            __builtin_trap();
        texts += notice.text;
    }
    if (IsPlain(text) && ReadNotices(texts).notices != result.notices)
        __builtin_trap();
    if (!result.notices.empty() && size <= 4096 && !NoticeSourceOfText(text))
        __builtin_trap();

    const ResolvedNotices resolved = ResolveOutages(result.notices);
    for (std::size_t i = 0; i < resolved.outages.size(); ++i) {
        const Outage& o = resolved.outages[i];
        if (!IsCatalogued(o.satellite) || !std::isfinite(o.start) || !(o.stop > o.start) || o.chain.empty() ||
            o.notice != o.chain.back() ||
            (i > 0 &&
             (o.satellite < resolved.outages[i - 1].satellite ||
              (o.satellite == resolved.outages[i - 1].satellite && o.start < resolved.outages[i - 1].start))))
            __builtin_trap();
    }
    return 0;
}
