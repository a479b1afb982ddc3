// Dates, month names, the calendar, the clock, the hemisphere letters and the user's guide follow the
// language of the texts, not the system's.

#include "app/Translations.h"
#include "platform/QtLocaleTexts.h"
#include "widgets/CClockWnd.h"
#include "widgets/CGpsDateCtrl.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The program's resources live in the app library; a test that reads them without starting the
// program loads them itself.
static void LoadProgramResources()
{
    Q_INIT_RESOURCE(zeltplan);
}

namespace
{

constexpr const char* kGuide = ":/guide.html";

class LanguageLocale : public testing::Test
{
  protected:
    void SetUp() override { LoadProgramResources(); }
    void TearDown() override { InstallTranslations(std::string("en")); }
};

QString ReadResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The guide's skeleton: its headings, lists, tables and paragraphs in order, and every anchor
// (id, name and in-page link) with its target.
QStringList Skeleton(const QString& html)
{
    static const QRegularExpression kParts(
        QStringLiteral(R"re(<(h[1-6]|ul|ol|li|table|tr|p)[\s>]|\b(id|name)="[^"]*"|href="#[^"]*")re"));
    QStringList parts;
    for (auto it = kParts.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        parts << match.captured(0);
    }
    return parts;
}

TEST_F(LanguageLocale, FrenchDatesMonthsCalendarAndClockWhateverTheSystem)
{
    ASSERT_EQ(InstallTranslations(std::string("fr")), QStringLiteral("fr"));
    const QtLocaleTexts texts;
    EXPECT_EQ(texts.MonthName(6), "juin");
    EXPECT_NE(texts.LongDate(2024, 6, 4).find("juin"), std::string::npos) << texts.LongDate(2024, 6, 4);
    EXPECT_EQ(texts.ShortDate(2024, 6, 4), "04/06/2024");
    const CGpsDateCtrl calendar;
    EXPECT_EQ(calendar.locale().language(), QLocale::French);
    CClockWnd clock;
    clock.SetTime(9 * 3600);
    EXPECT_EQ(clock.Marker(), QLocale(QLocale::French).amText());

    ASSERT_EQ(InstallTranslations(std::string("en")), QStringLiteral("en"));
    EXPECT_EQ(texts.MonthName(6), "June");
    EXPECT_NE(CGpsDateCtrl().locale().language(), QLocale::French);
}

// The French guide is a translation of the English one: the same sections, lists, tables and
// anchors; the program opens the guide of the language in use and English where there is none.
TEST_F(LanguageLocale, TheGuideOfTheLanguageInUse)
{
    const QString english = ReadResource(QString::fromLatin1(kGuide));
    ASSERT_FALSE(english.isEmpty());
    for (const char* code : {"en", "de"}) {
        InstallTranslations(std::string(code));
        EXPECT_EQ(ResourceInLanguage(QString::fromLatin1(kGuide)), QString::fromLatin1(kGuide)) << code;
    }
    InstallTranslations(std::string("fr"));
    const QString path = ResourceInLanguage(QString::fromLatin1(kGuide));
    EXPECT_EQ(path, QStringLiteral(":/guide_fr.html"));
    const QString french = ReadResource(path);
    EXPECT_TRUE(french.contains(QStringLiteral("<html lang=\"fr\">")));
    EXPECT_EQ(Skeleton(french), Skeleton(english));
    EXPECT_GT(Skeleton(english).size(), 20);
}

// The program itself, with the system in one language and the texts in the other.
class LanguageOfTheTexts : public testing::Test
{
  protected:
    QString Run(const QStringList& arguments, const QString& systemLanguage)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELTPLAN_HOME", home_.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        for (const char* name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(name);
        environment.insert("LANG", systemLanguage);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(ZELTPLAN_EXE, arguments + kPrediction);
        EXPECT_TRUE(process.waitForFinished(kTimeoutMs));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static constexpr int kTimeoutMs = 60000;
    const QStringList kPrediction = {"--site", "47.5,-1.5,93.8,Nantes", "--start", "2024-06-04 06:00"};
    QTemporaryDir home_;
};

TEST_F(LanguageOfTheTexts, DatesAndTheWestLetterFollowTheChosenLanguage)
{
    const QString french = Run({"--text", "almanac", "--lang", "fr"}, "en_US.UTF-8");
    const QString english = Run({"--text", "almanac", "--lang", "en"}, "fr_FR.UTF-8");
    EXPECT_TRUE(french.contains(QStringLiteral("juin"))) << french.toStdString();
    EXPECT_FALSE(french.contains(QStringLiteral("June"))) << french.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("June"))) << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("juin"))) << english.toStdString();

    // 1.5 degrees west: "O" (ouest) in French, "W" in English; north stays "N".
    const QString frenchSite = Run({"--text", "at-time", "--lang", "fr"}, "en_US.UTF-8");
    const QString englishSite = Run({"--text", "at-time", "--lang", "en"}, "fr_FR.UTF-8");
    EXPECT_TRUE(frenchSite.contains(QStringLiteral("30' 0.0000\"N, 1°30' 0.0000\"O,")))
        << frenchSite.toStdString();
    EXPECT_TRUE(englishSite.contains(QStringLiteral("30' 0.0000\"N, 1°30' 0.0000\"W,")))
        << englishSite.toStdString();
    EXPECT_TRUE(frenchSite.contains(QStringLiteral("04/06/2024"))) << frenchSite.toStdString();
}

} // namespace
