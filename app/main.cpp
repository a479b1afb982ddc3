#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "platform/QtDataFolder.h"
#include "platform/QtLocaleTexts.h"
#include "platform/QtProfile.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>

namespace {

// Text and CSV need no display; drawing a view needs fonts, so a headless drawing run uses the
// offscreen platform unless the caller chose one.
std::unique_ptr<QCoreApplication> MakeHeadlessApplication(int& argc, char** argv, const CommandLineOptions& options)
{
    if (!options.renderView && !options.reportPath)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const CommandLineParse parse = ParseCommandLine(arguments);
    if (parse.options.help) {
        std::cout << kUsage;
        return kExitDone;
    }
    if (!parse.error.empty()) {
        std::cerr << "zeltplan: " << parse.error << "\n";
        return kExitUnusableOptions;
    }
    if (!parse.options.Headless()) {
        std::cerr << "zeltplan: the desktop window is not built yet; give an output option such as --text at-time\n"
                  << kUsage;
        return kExitUnusableOptions;
    }

    const auto application = MakeHeadlessApplication(argc, argv, parse.options);
    QCoreApplication::setOrganizationName("QRNT");
    QCoreApplication::setApplicationName("Zeltplan");
    QtProfile profile;
    const QtLocaleTexts locale;
    const SystemClock clock;
    const HeadlessServices services{profile, locale, clock, QtDataFolder(), std::cout, std::cerr};
    return RunHeadless(parse.options, services);
}
