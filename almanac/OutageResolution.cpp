#include "almanac/OutageResolution.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace
{

constexpr double kOpen = std::numeric_limits<double>::infinity();
// The notices give minutes: an outage from a minute to the same minute is that minute.
constexpr double kShortestOutage = 60;

using NoticeKey = std::pair<NoticeSource, std::string>;

NoticeKey KeyOf(const OutageNotice& notice)
{
    return {notice.source, notice.number};
}

// The notices that make one outage, and where it stands after those applied so far.
struct Chain {
    std::vector<const OutageNotice*> notices;
    std::optional<SatelliteId> satellite;
    bool active = false;
    bool decommissioned = false;
    double start = 0;
    double stop = kOpen;

    bool IsOpen() const { return active && stop == kOpen; }
    // A usable notice can join a chain twice; OutageOf keeps it once.
    void Join(const OutageNotice& notice) { notices.push_back(&notice); }
};

// One notice per source and number, the copy given last, in number order within each source.
std::vector<const OutageNotice*> DistinctNotices(std::span<const OutageNotice> notices)
{
    std::map<NoticeKey, const OutageNotice*> byKey;
    for (const OutageNotice& notice : notices)
        byKey[KeyOf(notice)] = &notice;
    std::vector<const OutageNotice*> distinct;
    distinct.reserve(byKey.size());
    for (const auto& [key, notice] : byKey)
        distinct.push_back(notice);
    return distinct;
}

// Applies the notices one by one, in number order within each source.
class Resolver
{
  public:
    void Apply(const OutageNotice& notice);
    // Ends the decommissionings once every notice is known.
    void CloseDecommissioned();
    std::vector<Chain>& Chains() { return chains_; }

  private:
    void CloseOpen(const OutageNotice& usable, Chain& own);
    void Remember(std::size_t index);

    std::vector<Chain> chains_;
    // Only notices already applied are here: a reference to a notice not given, or to a later one,
    // starts a chain.
    std::map<NoticeKey, std::size_t> chainOf_;
    // The chains that were open from a start, by satellite; one that has changed since is passed
    // over when met.
    std::map<SatelliteId, std::multimap<double, std::size_t>> open_;
    std::map<SatelliteId, std::vector<const OutageNotice*>> usable_;
};

void Resolver::Apply(const OutageNotice& notice)
{
    const auto referenced =
        notice.reference.empty() ? chainOf_.end() : chainOf_.find({notice.source, notice.reference});
    std::size_t index = chains_.size();
    if (referenced != chainOf_.end())
        index = referenced->second;
    else
        chains_.emplace_back();
    chainOf_[KeyOf(notice)] = index;
    Chain& chain = chains_[index];

    switch (notice.effect) {
    case NoticeEffect::Information:
        return; // no member of any chain
    case NoticeEffect::Usable:
        if (notice.start) {
            CloseOpen(notice, chain);
            if (notice.satellite)
                usable_[*notice.satellite].push_back(&notice);
        }
        chain.Join(notice);
        return;
    case NoticeEffect::Cancelled:
        chain.active = false;
        break;
    case NoticeEffect::Extended:
        if (!chain.active && notice.start) {
            chain.active = true;
            chain.decommissioned = false;
            chain.start = *notice.start;
        }
        chain.stop = kOpen;
        break;
    default:
        if (!notice.start)
            return;
        chain.active = true;
        chain.decommissioned = notice.effect == NoticeEffect::Decommissioned;
        chain.start = *notice.start;
        chain.stop = notice.effect == NoticeEffect::Open || chain.decommissioned || !notice.stop
                         ? kOpen
                         : *notice.stop;
        break;
    }
    if (notice.satellite)
        chain.satellite = notice.satellite;
    chain.Join(notice);
    Remember(index);
}

void Resolver::Remember(std::size_t index)
{
    const Chain& chain = chains_[index];
    if (chain.IsOpen() && !chain.decommissioned && chain.satellite)
        open_[*chain.satellite].emplace(chain.start, index);
}

// A usable notice ends, at its start, its own chain's open outage and those of its satellite that
// began by then.
void Resolver::CloseOpen(const OutageNotice& usable, Chain& own)
{
    const double at = *usable.start;
    if (own.IsOpen() && !own.decommissioned && own.start <= at) {
        own.stop = at;
        own.Join(usable);
    }
    const auto satellite = usable.satellite ? open_.find(*usable.satellite) : open_.end();
    if (satellite == open_.end())
        return;
    std::multimap<double, std::size_t>& open = satellite->second;
    const auto end = open.upper_bound(at);
    for (auto it = open.begin(); it != end; it = open.erase(it)) {
        Chain& chain = chains_[it->second];
        if (chain.IsOpen() && !chain.decommissioned && chain.start == it->first &&
            chain.satellite == usable.satellite) {
            chain.stop = at;
            chain.Join(usable);
        }
    }
}

// A decommissioned space vehicle leaves its number at the first usable notice of that number from
// its start on, of another space vehicle or of itself, whether that came before it or after in
// number order: a DECOM can be issued after the notice of the space vehicle that took its place.
void Resolver::CloseDecommissioned()
{
    for (auto& [satellite, notices] : usable_) {
        std::sort(notices.begin(), notices.end(),
                  [](const OutageNotice* a, const OutageNotice* b) { return *a->start < *b->start; });
    }
    for (Chain& chain : chains_) {
        const auto usable = chain.satellite ? usable_.find(*chain.satellite) : usable_.end();
        if (!chain.IsOpen() || !chain.decommissioned || usable == usable_.end())
            continue;
        const std::vector<const OutageNotice*>& notices = usable->second;
        const auto first = std::lower_bound(notices.begin(), notices.end(), chain.start,
                                            [](const OutageNotice* n, double t) { return *n->start < t; });
        if (first != notices.end()) {
            chain.stop = *(*first)->start;
            chain.Join(**first);
        }
    }
}

std::vector<std::string> Labels(const std::vector<const OutageNotice*>& notices)
{
    std::vector<std::string> labels;
    labels.reserve(notices.size());
    for (const OutageNotice* notice : notices)
        labels.push_back(NoticeLabel(notice->source, notice->number));
    return labels;
}

std::optional<Outage> OutageOf(Chain chain)
{
    if (!chain.active || !chain.satellite || !IsCatalogued(*chain.satellite) || !std::isfinite(chain.start) ||
        std::isnan(chain.stop))
        return std::nullopt;
    std::sort(chain.notices.begin(), chain.notices.end(),
              [](const OutageNotice* a, const OutageNotice* b) { return KeyOf(*a) < KeyOf(*b); });
    chain.notices.erase(std::unique(chain.notices.begin(), chain.notices.end()), chain.notices.end());
    Outage outage;
    outage.satellite = *chain.satellite;
    outage.start = chain.start;
    outage.stop = chain.stop > chain.start ? chain.stop : chain.start + kShortestOutage;
    outage.chain = Labels(chain.notices);
    outage.notice = outage.chain.back();
    return outage;
}

std::vector<NoticeCorrection> Corrections(const std::vector<const OutageNotice*>& notices)
{
    std::set<NoticeKey> given;
    for (const OutageNotice* notice : notices)
        given.insert(KeyOf(*notice));
    std::vector<NoticeCorrection> corrections;
    for (const OutageNotice* notice : notices) {
        NoticeCorrection correction{NoticeLabel(notice->source, notice->number), {}};
        for (const std::string& name : notice->names) {
            if (name != notice->number && given.contains({notice->source, name}))
                correction.names.push_back(NoticeLabel(notice->source, name));
        }
        if (!correction.names.empty())
            corrections.push_back(std::move(correction));
    }
    return corrections;
}

} // namespace

ResolvedNotices ResolveOutages(std::span<const OutageNotice> notices)
{
    const std::vector<const OutageNotice*> distinct = DistinctNotices(notices);
    Resolver resolver;
    for (const OutageNotice* notice : distinct)
        resolver.Apply(*notice);
    resolver.CloseDecommissioned();

    ResolvedNotices resolved;
    for (Chain& chain : resolver.Chains()) {
        if (std::optional<Outage> outage = OutageOf(std::move(chain)))
            resolved.outages.push_back(std::move(*outage));
    }
    std::sort(resolved.outages.begin(), resolved.outages.end(), [](const Outage& a, const Outage& b) {
        return std::tie(a.satellite, a.start, a.stop, a.notice) <
               std::tie(b.satellite, b.start, b.stop, b.notice);
    });
    resolved.corrections = Corrections(distinct);
    return resolved;
}
