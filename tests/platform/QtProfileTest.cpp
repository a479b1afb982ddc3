/*
 * Tests the Qt-backed profile against a real settings file in a temporary folder per test. Written
 * values are checked both as file text and as read back by a fresh profile, and badly shaped
 * stored values must fall back to the caller's default. An oversized file must stay unread and
 * untouched while the run goes on in memory, and a failed save must be reported once. Each test
 * builds a PrivateSettings first so that every later QSettings and profile lands in its folder.
 */
#include "platform/QtProfile.h"
#include "platform/UserProfile.h"

#include "document/ProfileKeys.h"
#include "document/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace ProfileKeys;

namespace
{

// Points the user's settings at a private folder for one test.
class PrivateSettings
{
  public:
    // folder_ is built before this body runs, so its path exists when both native and INI
    // user-scope settings are sent there; redirecting both formats keeps the tests private
    // whichever one is used.
    PrivateSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
    }
    // Asks QSettings for the file it would use under the redirected path, so a test can open that
    // file directly.
    QString FilePath() const { return QSettings("QRNT", "Zeltplan").fileName(); }

  private:
    QTemporaryDir folder_;
};

} // namespace

TEST(QtProfile, KeepsIntegersDoublesAndStringsWithTheirTypes)
{
    const PrivateSettings settings;
    {
        // The profile lives only in this scope and the file is read after it is gone, so the
        // values must be on disk by then.
        QtProfile profile;
        profile.WriteInt(kOptions, Settings::kEvMin.key, 125);
        WriteProfileDouble(profile, kOperands, Settings::kDuration.key, 21600.5);
        profile.WriteString(kWeb, kAlmanacs, "https://example.org/almanacs");
    }
    QFile file(settings.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The integer appears as plain text while the double is stored as an encoded byte array;
    // EXPECT_EQ on 21600.5 demands an exact round trip.
    EXPECT_TRUE(text.contains("EvMin=125")) << text.toStdString();
    EXPECT_TRUE(text.contains("Duration=@ByteArray(")) << text.toStdString();

    QtProfile profile;
    EXPECT_EQ(profile.GetInt(kOptions, Settings::kEvMin.key, 0), 125);
    EXPECT_EQ(GetProfileDouble(profile, kOperands, Settings::kDuration.key, 0), 21600.5);
    EXPECT_EQ(profile.GetString(kWeb, kAlmanacs, ""), "https://example.org/almanacs");
}

TEST(QtProfile, ValuesOfTheWrongShapeGiveTheDefaults)
{
    const PrivateSettings settings;
    {
        QSettings raw("QRNT", "Zeltplan");
        // Plain QSettings writes these past the profile: a non-numeric string, a digit string, a
        // four-byte array and a plain integer.
        raw.setValue("Options/EvMin", "not a number");
        raw.setValue("Options/DopType", "3");
        raw.setValue("Operands/LocalMinusUTC", QByteArray("\x10\x0E\x00\x00", 4));
        raw.setValue("Operands/StartTime", 3600);
    }
    QtProfile profile;
    EXPECT_EQ(profile.GetInt(kOptions, Settings::kEvMin.key, Settings::kEvMin.defaultValue),
              Settings::kEvMin.defaultValue);
    // The string "3" is still accepted as the integer 3, and Deselected, never written, gives its
    // default.
    EXPECT_EQ(profile.GetInt(kOptions, Settings::kDopType.key, 0), 3);
    EXPECT_EQ(profile.GetInt(kOptions, kDeselected, kDeselectedDefault), kDeselectedDefault);
    // Neither this byte array nor a plain integer is taken as a double; each gives the default
    // passed in.
    EXPECT_EQ(GetProfileDouble(profile, kOperands, Settings::kLocalMinusUtc.key, 0), 0);
    EXPECT_EQ(
        GetProfileDouble(profile, kOperands, Settings::kStartTime.key, Settings::kStartTime.defaultValue),
        Settings::kStartTime.defaultValue);
    EXPECT_EQ(profile.GetString(kWeb, kAlmanacs, "fallback"), "fallback");
}

// A settings file far larger than settings can be is not read (Qt would parse it whole at start-up)
// and never written: the run keeps its settings in memory.
TEST(QtProfile, AnOversizedSettingsFileIsNeitherReadNorWritten)
{
    const PrivateSettings settings;
    {
        QSettings raw(kSettingsOrganization, kSettingsApplication);
        raw.setValue("Options/EvMin", 125);
    }
    std::string problem;
    // A file of ordinary size is read and leaves problem empty.
    EXPECT_EQ(OpenUserProfile(problem)->GetInt(kOptions, Settings::kEvMin.key, 0), 125);
    EXPECT_EQ(problem, "");

    QFile file(settings.FilePath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // A key of kMaxSettingsFileBytes characters pushes the file past the limit whatever it held
    // before.
    file.write("[Padding]\n" + QByteArray(kMaxSettingsFileBytes, 'x') + "=1\n");
    file.close();
    const qint64 size = QFileInfo(file).size();
    {
        const std::unique_ptr<Profile> profile = OpenUserProfile(problem);
        // The oversized file is not read, so the earlier 125 is gone, yet a write still reads back
        // from memory.
        EXPECT_EQ(profile->GetInt(kOptions, Settings::kEvMin.key, 0), 0);
        profile->WriteInt(kOptions, Settings::kEvMin.key, 150);
        EXPECT_EQ(profile->GetInt(kOptions, Settings::kEvMin.key, 0), 150);
    }
    // The problem text names the file by its native path, and the file keeps its size.
    EXPECT_NE(problem.find(QDir::toNativeSeparators(settings.FilePath()).toStdString()), std::string::npos)
        << problem;
    EXPECT_EQ(QFileInfo(file).size(), size);
}

// Settings that cannot be saved are said to last this run only, once, however often they change.
TEST(QtProfile, ASaveThatFailsIsReportedOnce)
{
    const PrivateSettings settings;
    // A file where the settings' folder should be: nothing can be saved below it.
    const QString folder = QFileInfo(settings.FilePath()).path();
    // A plain file in place of the settings folder makes every save below it fail.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    std::vector<std::string> reports;
    QtProfile profile([&reports](const std::string& text) { reports.push_back(text); });
    profile.WriteInt(kOptions, Settings::kEvMin.key, 125);
    // Lets any save the event loop has queued run, and fail, before more values change.
    QCoreApplication::processEvents();
    profile.WriteInt(kOptions, Settings::kEvMin.key, 130);
    profile.WriteString(kWeb, kAlmanacs, "https://example.org");
    QCoreApplication::processEvents();
    // Two rounds of failing writes give one report, and the last value written is still served
    // from memory.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("could not be saved"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("until Zeltplan ends"), std::string::npos) << reports[0];
    EXPECT_EQ(profile.GetInt(kOptions, Settings::kEvMin.key, 0), 130);
}
