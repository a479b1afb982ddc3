#include "almanac/FileFormat.h"
#include "app/CZeltApp.h"
#include "app/CommandLine.h"
#include "app/CommandOptions.h"
#include "app/DesktopDisplay.h"
#include "app/HeadlessRun.h"
#include "app/HeadlessUpdate.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "base/WidePath.h"
#include "platform/QtDataFolder.h"
#include "platform/QtLocaleTexts.h"
#include "platform/QtUi.h"
#include "platform/UserProfile.h"
#include "res/ProgramVersion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace
{

// Text and CSV need no display; drawing a view needs fonts, so a headless drawing run uses the
// offscreen platform unless the caller chose one.
std::unique_ptr<QCoreApplication> MakeHeadlessApplication(int& argc, char** argv,
                                                          const CommandLineOptions& options)
{
    if (!options.renderView && !options.reportPath)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Qt sets the C library's locale from the environment when the application is built; numbers are
// written with printf, and a comma-decimal locale would write "2,5" in every text and CSV.
void KeepNumbersLocaleIndependent()
{
    std::setlocale(LC_NUMERIC, "C");
}

// Without a runtime folder Qt warns on standard error, where a command-line user should see only
// the program's own messages; a private one lives as long as the run.
std::unique_ptr<QTemporaryDir> PrivateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>();
    if (folder->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder->path()));
    return folder;
}

// A start of the program may take a while to answer while its document loads.
constexpr int kHandOverTimeoutMs = 20000;

// Another program already runs on this data folder: it imports the file (or comes to the front).
int HandOver(const SingleInstance& instance, const CommandLineOptions& options)
{
    std::vector<SingleInstance::Request> requests(std::max<std::size_t>(options.almanacPaths.size(), 1));
    // The name's bytes go as they are: a name that is not UTF-8 still names its file.
    for (std::size_t i = 0; i < options.almanacPaths.size(); ++i)
        requests[i].path = QByteArray::fromStdString(
            Utf8FromPath(std::filesystem::absolute(PathFromUtf8(options.almanacPaths[i]))));
    for (SingleInstance::Request& request : requests) {
        if (options.format)
            request.importType = static_cast<int>(*options.format);
        if (!instance.Send(request, kHandOverTimeoutMs)) {
            std::cerr
                << "zeltplan: Zeltplan already runs on this data folder and does not answer (its lock is "
                << instance.LockPath().toStdString() << ")\n";
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}

// The desktop program; a file named on the command line is imported.
int RunDesktop(int& argc, char** argv, const CommandLineOptions& options)
{
    if (!HasDesktopDisplay()) {
        ReportNoDisplay();
        return kExitUnusableOptions;
    }
    auto starting = std::make_unique<PlatformStartGuard>(kExitUnusableOptions);
    QApplication application(argc, argv);
    starting.reset();
    KeepNumbersLocaleIndependent();
    QCoreApplication::setOrganizationName("QRNT");
    QCoreApplication::setApplicationName("Zeltplan");
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELT_APP_ID));
    InstallTranslations(options.language);
    const std::string dataFolder = QtDataFolder();
    SingleInstance instance(QString::fromStdString(dataFolder));
    if (!instance.Problem().isEmpty())
        std::cerr << "zeltplan: " << instance.Problem().toStdString() << "\n";
    else if (!instance.Claim())
        return HandOver(instance, options);
    QtUi ui;
    std::string settingsProblem;
    const std::unique_ptr<Profile> profile =
        OpenUserProfile(settingsProblem, [&ui](const std::string& text) { ui.StopMessage(text); });
    if (!settingsProblem.empty()) {
        std::cerr << "zeltplan: " << settingsProblem << "\n";
        ui.StopMessage(settingsProblem);
    }
    const QtLocaleTexts locale;
    const SystemClock clock;
    CZeltApp app(AppServices{*profile, ui, locale, clock, dataFolder});
    // A forced format imports the files as that kind; otherwise each kind is guessed from its content.
    const std::vector<std::string>& files = options.almanacPaths;
    const std::string guessedFile = options.format || files.empty() ? std::string() : files.front();
    if (!app.InitInstance(guessedFile))
        return EXIT_FAILURE;
    if (options.systems)
        app.Doc().OnSystemsConfirmed(*options.systems);
    for (std::size_t i = guessedFile.empty() ? 0 : 1; i < files.size(); ++i)
        app.OpenWhenIdle(files[i], options.format);
    QObject::connect(&instance, &SingleInstance::Requested, [&app](const SingleInstance::Request& request) {
        // A type number that names no type is guessed, as a file without one is.
        app.OpenWhenIdle(request.path.toStdString(),
                         request.importType ? ImportTypeOf(*request.importType) : std::nullopt);
    });
    return QApplication::exec();
}

// The output went to standard output: a full disk or a closed stream must not pass for success.
int CheckedOutput(int status)
{
    constexpr int kExitOutputLost = 4;
    std::cout.flush();
    if (std::cout)
        return status;
    std::cerr << "zeltplan: could not write the output\n";
    return kExitOutputLost;
}

} // namespace

int main(int argc, char** argv)
{
#if defined(SIGXFSZ)
    // Past the file size limit (ulimit -f) a write fails and the run says so (exit 4), where the
    // signal would end it without a word and leave its temporary file behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    const CommandLineParse parse = ParseCommandLine(arguments);
    if (parse.options.help) {
        std::cout << Usage();
        return CheckedOutput(kExitDone);
    }
    if (parse.options.version) {
        std::cout << "zeltplan " << ProgramVersion() << "\n";
        return CheckedOutput(kExitDone);
    }
    if (!parse.error.empty()) {
        std::cerr << "zeltplan: " << parse.error << "\n";
        return kExitUnusableOptions;
    }
    if (!parse.options.Headless() && !parse.options.Updates())
        return RunDesktop(argc, argv, parse.options);

    const auto runtimeFolder = PrivateRuntimeFolder();
    const auto application = MakeHeadlessApplication(argc, argv, parse.options);
    KeepNumbersLocaleIndependent();
    QCoreApplication::setOrganizationName("QRNT");
    QCoreApplication::setApplicationName("Zeltplan");
    InstallTranslations(parse.options.language);
    std::string settingsProblem;
    const std::unique_ptr<Profile> profile = OpenUserProfile(settingsProblem);
    if (!settingsProblem.empty())
        std::cerr << "zeltplan: " << settingsProblem << "\n";
    const QtLocaleTexts locale;
    const SystemClock clock;
    const HeadlessServices services{*profile, locale, clock, QtDataFolder(), std::cout, std::cerr};
    // The downloads come first, so that the outputs are made from the fresh data.
    const int updated =
        parse.options.Updates() ? RunUpdate(parse.options, services, DownloadSettings{}) : kExitDone;
    if (!parse.options.Headless())
        return CheckedOutput(updated);
    const int status = RunHeadless(parse.options, services);
    return CheckedOutput(status != kExitDone ? status : updated);
}
