#include "app/HeadlessUpdate.h"

#include "app/ConsoleUi.h"
#include "base/PrintableText.h"
#include "document/CZeltDoc.h"
#include "document/OrbitSource.h"
#include "document/ProfileKeys.h"
#include "document/ReadOnlyProfile.h"
#include "document/StoredSystems.h"
#include "platform/OrbitUpdate.h"
#include "platform/QtTimeZones.h"

#include <QEventLoop>

#include <ostream>

namespace
{

// The name a --source address goes by: its file's.
std::string NameOf(const std::string& address)
{
    const std::size_t slash = address.find_last_of('/');
    const std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    return name.empty() ? address : name;
}

// The addresses of --source, each a source of its own; else the sources of the settings that hold a
// system asked for.
std::vector<OrbitSource> SourcesToFetch(const CommandLineOptions& options, Profile& profile)
{
    if (options.sourceAddresses.empty())
        return SourcesFor(ReadOrbitSources(profile), options.updateSystems.value_or(kAllSystems));
    std::vector<OrbitSource> sources;
    for (const std::string& address : options.sourceAddresses)
        sources.push_back({NameOf(address), address, kAllSystems, 0});
    return sources;
}

} // namespace

int RunUpdate(const CommandLineOptions& options, const HeadlessServices& services,
              const DownloadSettings& settings)
{
    ReadOnlyProfile profile(services.storedProfile);
    ConsoleUi ui(services.err);
    DocumentServices documentServices{profile, ui, services.locale, services.clock, services.dataFolder};
    documentServices.readStoredSite = false;
    documentServices.timeZones = &SystemTimeZones();
    // The stored data are read first: a file replaces the systems it holds and keeps the others.
    CZeltDoc doc(documentServices);
    doc.OnNewDocument();

    if (options.sourceAddresses.empty() && StoredSourcesUnreadable(profile))
        services.err << "zeltplan: --update: the sources of the settings could not be read (their count "
                        "lies outside 0 to "
                     << ProfileKeys::kMaxSourceCount << "): the default sources are used\n";
    const std::vector<OrbitSource> sources = SourcesToFetch(options, profile);
    if (sources.empty()) {
        // Nothing fetched is no update: said, and not passed off as done.
        services.err << "zeltplan: --update: no source of the settings holds "
                     << (options.updateSystems ? SystemsText(*options.updateSystems)
                                               : std::string("any system"))
                     << " (File > Sources in the window sets them)\n";
        return kExitSourceFailed;
    }
    OrbitUpdate update(doc, settings);
    QEventLoop loop;
    std::vector<SourceOutcome> outcomes;
    update.Start(sources, TodayUtc(), nullptr, [&](const std::vector<SourceOutcome>& done, bool) {
        outcomes = done;
        loop.quit();
    });
    loop.exec();

    int status = kExitDone;
    for (const SourceOutcome& outcome : outcomes) {
        if (outcome.Imported()) {
            const std::string source = outcome.source.name + " (" + AddressShown(outcome.address) + ")";
            services.out << "imported " << PrintableText(source) << "\n";
        } else {
            services.err << "zeltplan: " << PrintableText(outcome.FailureLine()) << "\n";
            status = kExitSourceFailed;
        }
    }
    return status;
}
