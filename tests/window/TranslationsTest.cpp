// The language of the texts: the French menus and captions, English again after a switch, and the
// numbers and the CSV that stay the same in every language.

#include "WindowFixture.h"

#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "app/Translations.h"
#include "document/CommandIds.h"
#include "res/StringTable.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

namespace
{

// Collects the text of each top-level menu bar action in menu bar order, with the mnemonic
// ampersands kept.
QStringList MenuTitles(const CMainFrame& frame)
{
    QStringList titles;
    for (const QAction* menu : frame.menuBar()->actions())
        titles << menu->text();
    return titles;
}

using Language = LanguageFrameTest;

TEST_F(Language, FrenchMenusAndCaptionsKeepTheirNumbers)
{
    // InstallTranslations returns the language it actually installed, so "fr" back means the
    // French texts are in place.
    ASSERT_EQ(InstallTranslations(std::string("fr")), QStringLiteral("fr"));
    CMainFrame& frame = StartFrame();
    // A minimum elevation with a fractional part makes the caption show whether the decimal
    // separator stays a point.
    app_->Doc().OnElevMinConfirmed(12.5);
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&Fichier", "&Édition", "&Affichage", "&Options", "A&ide"}));
    EXPECT_EQ(frame.Action(kIdFileOpen)->text(), QStringLiteral("&Ouvrir..."));
    EXPECT_EQ(frame.Action(kIdViewSchedule)->text(), QStringLiteral("&Planning"));
    EXPECT_EQ(frame.Action(kIdViewSchedule)->toolTip(), QStringLiteral("Vue Planning"));
    EXPECT_STREQ(LoadString(kIdsTitleSchedule), "Satellites prédits - Planning");
    // The decimal point stays a point in French captions.
    EXPECT_EQ(app_->Doc().ElevMinCaption(), "Él min : 12.5 deg");
}

TEST_F(Language, SwitchingBackGivesTheEnglishTexts)
{
    // Installing French first makes the test show that installing English afterwards replaces the
    // French texts.
    InstallTranslations(std::string("fr"));
    ASSERT_EQ(InstallTranslations(std::string("en")), QStringLiteral("en"));
    CMainFrame& frame = StartFrame();
    EXPECT_EQ(MenuTitles(frame), (QStringList{"&File", "&Edit", "&View", "&Options", "&Help"}));
    EXPECT_STREQ(LoadString(kIdsTitleSchedule), "Predicted SVs - Schedule");
}

TEST_F(Language, ALanguageWithoutATranslationFallsBackToEnglish)
{
    // A language with no catalogue, a regional variant and an unknown code must each answer "en"
    // and leave the string table in English.
    for (const char* code : {"de", "pt_BR", "xx"}) {
        EXPECT_EQ(InstallTranslations(std::string(code)), QStringLiteral("en")) << code;
        EXPECT_STREQ(LoadString(kIdsTitleSchedule), "Predicted SVs - Schedule") << code;
    }
}

TEST(TranslatedText, KeepsThePrintfConversionsOfTheEnglish)
{
    struct Case {
        const char* english;
        const char* translated;
        bool same;
    };
    // A case is true when the translation keeps the same conversions in the same order, while an
    // escaped %% may move. It is false when a conversion is dropped, swapped, changed in its
    // length modifier, added, or left incomplete.
    const Case cases[] = {
        {"%ld out of %ld KB read", "%ld Ko lus sur %ld", true},
        {"Ev Min: %3.1f deg", "Él min : %3.1f deg", true},
        {"100%% of %s", "%s à 100 %%", true},
        {"At Site %s : %s", "Au site %s", false},
        {"Line %d of %s", "Ligne %s de %d", false},
        {"%.1lf", "%.1f", false},
        {"Week :", "Semaine : %s", false},
        {"%s", "%", false},
    };
    // Streaming both strings makes a failing case name itself.
    for (const Case& c : cases)
        EXPECT_EQ(SameConversions(c.english, c.translated), c.same) << c.english << " / " << c.translated;
}

// Every text of the string table has its French, with the conversions of its English.
TEST(FrenchTranslation, CoversTheWholeStringTable)
{
    QTranslator french;
    // The French catalogue is loaded from the program's resources, and entries are looked up in
    // the "StringTable" context.
    ASSERT_TRUE(french.load(QStringLiteral(":/i18n/zeltplan_fr.qm")));
    for (const int id : StringIds()) {
        const char* english = LoadEnglishString(id);
        const QString translated = french.translate("StringTable", english);
        // An empty result from translate means the catalogue has no French entry for that English
        // text.
        EXPECT_FALSE(translated.isEmpty()) << english;
        EXPECT_TRUE(SameConversions(english, translated.toUtf8().constData())) << english;
    }
}

// The program itself, run headless in French and in English.
class LanguageOfARun : public testing::Test
{
  protected:
    // Runs the program headless with a private data and config folder under the temporary
    // directory. It removes the locale variables that take precedence over LANG, so that LANG
    // alone chooses the language.
    QByteArray Run(const QStringList& arguments, const QString& language)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELTPLAN_HOME", home_.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE"})
            environment.remove(name);
        environment.insert("LANG", language);
        QProcess process;
        process.setProcessEnvironment(environment);
        // Each run appends the same site, start, time zone and mask, so runs differ only by their
        // own options and language.
        process.start(ZELTPLAN_EXE, arguments + kPrediction);
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        // A non-zero exit code reports the program's standard error text.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    }

    QByteArray ReadFile(const QString& name) const
    {
        QFile file(home_.filePath(name));
        // A missing or unreadable file reads as empty, which then fails the size and equality
        // checks.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr int kTimeoutMs = 60000;
    // A number with a decimal point, as every language writes them here.
    const QRegularExpression kDecimal{QStringLiteral("\\d\\.\\d")};
    const QStringList kPrediction = {
        "--site", "47.5,-1.5,93.8,Nantes", "--start", "2024-06-04 06:00", "--tz", "+02:00", "--mask", "7.5"};
    // Each test gets its own temporary home, which is removed together with its files.
    QTemporaryDir home_;
};

TEST_F(LanguageOfARun, TheSystemLanguageTranslatesTheTextsButNotTheNumbers)
{
    const QString french = QString::fromUtf8(Run({"--text", "at-time"}, "fr_FR.UTF-8"));
    const QString english = QString::fromUtf8(Run({"--text", "at-time"}, "en_GB.UTF-8"));
    EXPECT_TRUE(french.contains("Au site Nantes :")) << french.toStdString();
    EXPECT_TRUE(english.contains("At Site Nantes :")) << english.toStdString();
    EXPECT_TRUE(french.contains("Él min : 7.5 deg")) << french.toStdString();
    // The table's rows, below its heading, are the same numbers, decimal points and all.
    const auto rows = [](const QString& text) {
        return text.section(QStringLiteral("(m/s)"), 1).section(QLatin1Char('\n'), 1).toStdString();
    };
    EXPECT_TRUE(QString::fromStdString(rows(french)).contains(kDecimal)) << french.toStdString();
    EXPECT_EQ(rows(french), rows(english));
}

TEST_F(LanguageOfARun, TheCsvIsTheSameInEveryLanguage)
{
    // The three runs cross --lang with LANG: French asked on an English system, no --lang on a
    // French system, and English asked on a French system.
    Run({"--csv", home_.filePath("fr.csv"), "--lang", "fr"}, "en_US.UTF-8");
    Run({"--csv", home_.filePath("en.csv")}, "fr_FR.UTF-8");
    Run({"--csv", home_.filePath("system.csv"), "--lang", "en"}, "fr_FR.UTF-8");
    const QByteArray csv = ReadFile("system.csv");
    // The size check keeps three empty files from passing as equal.
    EXPECT_GT(csv.size(), 1000);
    EXPECT_TRUE(QString::fromUtf8(csv).contains(kDecimal));
    EXPECT_EQ(ReadFile("fr.csv"), csv);
    EXPECT_EQ(ReadFile("en.csv"), csv);
}

} // namespace
