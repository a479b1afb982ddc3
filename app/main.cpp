#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "platform/QtDataFolder.h"
#include "platform/QtLocaleTexts.h"
#include "platform/QtProfile.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName("QRNT");
    QCoreApplication::setApplicationName("Zeltplan");

    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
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
        std::cerr
            << "zeltplan: the desktop window is not built yet; give an output option such as --text at-time\n"
            << kUsage;
        return kExitUnusableOptions;
    }

    QtProfile profile;
    const QtLocaleTexts locale;
    const SystemClock clock;
    const HeadlessServices services{profile, locale, clock, QtDataFolder(), std::cout, std::cerr};
    return RunHeadless(parse.options, services);
}
