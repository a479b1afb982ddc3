// What a surveyor types is what a field stores: each sequence is typed through real key events
// into a field entered as a user enters it, and the value the field would commit is checked.

#include "../fields/FieldKeyboard.h"
#include "base/AngleUnits.h"
#include "document/LocaleTexts.h"
#include "fields/CFieldUint.h"
#include "fields/FieldKinds.h"
#include "widgets/CCurrentTimeDlg.h"
#include "widgets/CElevMinDlg.h"
#include "widgets/CEpochDlg.h"
#include "widgets/CFieldWnd.h"
#include "widgets/CSiteDlg.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Time fields hold seconds, so an hour typed into one is expected back as a multiple of 3600.
constexpr double kHour = 3600;
// One absolute bound for every EXPECT_NEAR here, whether the stored value is in seconds, metres or
// radians.
constexpr double kTolerance = 1e-9;
// A whole number of 86400 s days, so kMidnight + 8 * kHour falls eight hours into a day and the
// dialogs' hour digits read 08.
constexpr double kMidnight = 86400.0 * 10000;

// The four ways the tests give the field focus: a Tab key from the line edit before it, or a mouse
// click on one chosen cell. EnteringPutsTheCaretOnTheFirstEditableCell expects every one of them
// to leave the caret in the same place.
enum class Enter {
    Tab,        // from the control before it
    ClickBlank, // on the blank at the left of the text
    ClickFixed, // on a character no sub-field owns (the degree sign, a unit letter)
    ClickDigit, // on the last digit of the first sub-field
};

// Types `keys`; "{Home}", "{End}", "{Left}" and "{Right}" stand for those keys.
void TypeKeys(QWidget* widget, const std::string& keys)
{
    // The four names never share a prefix, so at most one of them can match at a given position.
    const std::pair<const char*, Qt::Key> named[] = {{"{Home}", Qt::Key_Home},
                                                     {"{End}", Qt::Key_End},
                                                     {"{Left}", Qt::Key_Left},
                                                     {"{Right}", Qt::Key_Right}};
    std::size_t at = 0;
    while (at < keys.size()) {
        bool wasNamed = false;
        // Each name is tried at `at` in table order, and a match moves `at` past it. A brace that
        // starts none of the names falls through and is typed as an ordinary character.
        for (const auto& [name, key] : named) {
            // Near the end of `keys` the compared stretch is shorter than the name, so it cannot
            // compare equal.
            if (keys.compare(at, std::string(name).size(), name) == 0) {
                QTest::keyClick(widget, key);
                at += std::string(name).size();
                wasNamed = true;
            }
        }
        // Any other character becomes one key event, so "9h30" sends four separate clicks, just as
        // a user types them.
        if (!wasNamed)
            QTest::keyClicks(widget, QString(QChar(keys[at++])));
    }
}

// The factories take no arguments so that each table row can hold one as a plain function pointer.
std::unique_ptr<CField> MakeTime()
{
    return CreateField(FieldKind::Time);
}
std::unique_ptr<CField> MakeElev()
{
    return CreateField(FieldKind::Elev);
}
std::unique_ptr<CField> MakeAlt()
{
    return CreateField(FieldKind::Alt);
}
std::unique_ptr<CField> MakeLat()
{
    return CreateField(FieldKind::Lat);
}
std::unique_ptr<CField> MakeLong()
{
    return CreateField(FieldKind::Long);
}
std::unique_ptr<CField> MakeSatellites()
{
    // The lower bound is 1, which is why the row typing "0" expects the value to be refused.
    return std::make_unique<CFieldUint>(1, 99);
}

// A field window after a line edit in a shown, active dialog.
class FieldEntry : public ::testing::Test
{
  protected:
    // Each call replaces dialogHolder, which deletes the previous dialog and, through Qt
    // parenting, the three children the raw pointers named. The line edits are created before and
    // after the field, so the default tab chain runs before, window, after. The value is set
    // before the dialog is shown, so entering the field starts from it.
    void Make(std::unique_ptr<CField> field, double value)
    {
        dialogHolder = std::make_unique<QDialog>();
        QDialog& dialog = *dialogHolder;
        before = new QLineEdit(&dialog);
        before->setGeometry(10, 10, 100, 24);
        window = new CFieldWnd(&dialog);
        window->SetField(std::move(field));
        window->SetUi(ui);
        window->setGeometry(10, 40, 240, 28);
        after = new QLineEdit(&dialog);
        after->setGeometry(10, 80, 100, 24);
        SetFieldValue(*window, value);
        dialog.resize(260, 120);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The focus starts on the line edit before the field, so that both a Tab and a click move
        // the focus into the field from another widget.
        before->setFocus();
    }

    // A click lands on the centre of CellRect(position), where position is a cell index. For
    // example, ClickDigit hits the End() cell of sub-field 0, and ClickFixed hits the cell right
    // after it, such as the degree sign of a latitude.
    void EnterField(Enter how)
    {
        const CField& field = *window->Field();
        int position = 0;
        switch (how) {
        case Enter::Tab:
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        case Enter::ClickBlank:
            position = 0;
            break;
        case Enter::ClickFixed:
            position = field.SubField(0)->End() + 1;
            break;
        case Enter::ClickDigit:
            position = field.SubField(0)->End();
            break;
        }
        if (how != Enter::Tab)
            QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(position).center());
        // Every way of entering must end with the field focused; otherwise the keys typed next
        // would go elsewhere.
        ASSERT_TRUE(window->hasFocus());
    }

    std::unique_ptr<QDialog> dialogHolder;
    QLineEdit* before = nullptr;
    CFieldWnd* window = nullptr;
    QLineEdit* after = nullptr;
    // Counts the beeps the field sounds for refused keys; the test zeroes it after Make, so that
    // only the keys of one row are counted.
    CountingUi ui;
};

// Rows compare different ways of entering. "current time, Home, 9" starts at 14 h, and Home puts
// the caret on the first hour digit, so 9 overwrites only that digit and makes 94 hours, out of
// range. A click followed by typing "9" starts the value afresh and gives 9 h.
TEST_F(FieldEntry, TheValueStoredIsTheValueTyped)
{
    struct Row {
        const char* what;
        std::unique_ptr<CField> (*make)();
        double initial;
        Enter how;
        const char* keys;
        double expected; // storage units; ignored when refused
        bool inRange;
        int beeps; // for refused keys; a value out of range is shown, not beeped, while it is typed
    };
    const Row rows[] = {
        {"epoch time, Home, 22", MakeTime, 8 * kHour, Enter::ClickDigit, "{Home}22", 22 * kHour, true, 0},
        {"epoch time typed after a click", MakeTime, 8 * kHour, Enter::ClickDigit, "22", 22 * kHour, true, 0},
        {"current time, Home, 9 is 94 hours", MakeTime, 14 * kHour, Enter::ClickDigit, "{Home}9", 0, false,
         0},
        {"current time typed after a click", MakeTime, 14 * kHour, Enter::ClickDigit, "9", 9 * kHour, true,
         0},
        {"time with an hour mark", MakeTime, 14 * kHour, Enter::Tab, "9h30", 9.5 * kHour, true, 0},
        {"time zone offset with a colon", MakeTime, 0, Enter::Tab, "5:30", 5.5 * kHour, true, 0},
        {"a mark after a full stretch is not a second move", MakeTime, 0, Enter::Tab, "09h30", 9.5 * kHour,
         true, 0},
        {"time beyond 24 hours", MakeTime, 0, Enter::Tab, "24:01", 0, false, 0},
        {"mask", MakeElev, 5, Enter::Tab, "15", 15, true, 0},
        {"mask with its decimal", MakeElev, 5, Enter::ClickFixed, "7.5", 7.5, true, 0},
        {"mask from its point", MakeElev, 5, Enter::ClickBlank, ".5", 0.5, true, 0},
        {"mask beyond 89.9", MakeElev, 5, Enter::Tab, "90", 0, false, 0},
        {"height", MakeAlt, 0, Enter::Tab, "410", 410, true, 0},
        {"height, Home, every digit", MakeAlt, 0, Enter::Tab, "{Home}000410000", 410, true, 0},
        {"height below sea level", MakeAlt, 0, Enter::Tab, "-12.25", -12.25, true, 0},
        {"height after a click on the blank", MakeAlt, 5, Enter::ClickBlank, "12", 12, true, 0},
        {"height out of range", MakeAlt, 0, Enter::Tab, "99999", 0, false, 0},
        // Digits beyond the last decimal round the value once, never overwrite the last digit.
        {"height beyond its decimals", MakeAlt, 0, Enter::Tab, "410.12345", 410.123, true, 0},
        {"height rounded up by its next digit", MakeAlt, 0, Enter::Tab, "410.1236", 410.124, true, 0},
        {"height below sea level rounded away from zero", MakeAlt, 0, Enter::Tab, "-12.3456", -12.346, true,
         0},
        {"a carry into the whole metres", MakeAlt, 0, Enter::Tab, "9.9995", 10, true, 0},
        {"mask rounded half up", MakeElev, 5, Enter::Tab, "12.25", 12.3, true, 0},
        {"longitude, Home, every digit", MakeLong, 11.5 * kRadiansPerDegree, Enter::Tab, "{Home}008322400000",
         (8 + 32 / 60.0 + 24 / 3600.0) * kRadiansPerDegree, true, 1},
        {"longitude with blanks between", MakeLong, -11.5 * kRadiansPerDegree, Enter::Tab, "8 32 24.5",
         -(8 + 32 / 60.0 + 24.5 / 3600.0) * kRadiansPerDegree, true, 0},
        {"latitude flows into the minutes", MakeLat, 0, Enter::ClickFixed, "4530", 45.5 * kRadiansPerDegree,
         true, 0},
        {"latitude beyond 90", MakeLat, 0, Enter::Tab, "95", 0, false, 0},
        // Decimal degrees: the point after the degrees makes the digits behind it their fraction.
        {"latitude in decimal degrees", MakeLat, 0, Enter::Tab, "47.37", 47.37 * kRadiansPerDegree, true, 0},
        {"longitude of one digit in decimal degrees", MakeLong, 0, Enter::Tab, "8.54",
         8.54 * kRadiansPerDegree, true, 0},
        {"decimal degrees to a millimetre", MakeLat, 0, Enter::Tab, "47.123456789",
         47.12345678 * kRadiansPerDegree, true, 0},
        {"decimal degrees beyond 90", MakeLat, 0, Enter::Tab, "90.5", 0, false, 0},
        // A hemisphere letter typed after the digits is taken.
        {"decimal degrees south", MakeLat, 0, Enter::Tab, "33.5s", -33.5 * kRadiansPerDegree, true, 0},
        {"longitude west after its minutes", MakeLong, 0, Enter::Tab, "7 30w", -7.5 * kRadiansPerDegree, true,
         0},
        {"a letter of no hemisphere", MakeLat, 0, Enter::Tab, "12x", 12 * kRadiansPerDegree, true, 1},
        {"satellites", MakeSatellites, 8, Enter::Tab, "40", 40, true, 0},
        {"satellites, Home, 40", MakeSatellites, 8, Enter::ClickDigit, "{Home}40", 40, true, 0},
        {"no satellites is below the least", MakeSatellites, 8, Enter::Tab, "0", 0, false, 0},
    };
    // Each row builds a new dialog and field, so nothing typed in one row carries into the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Make(row.make(), row.initial);
        ui.beeps = 0;
        EnterField(row.how);
        TypeKeys(window, row.keys);
        EXPECT_EQ(window->Field()->InRange(), row.inRange);
        EXPECT_EQ(ui.beeps, row.beeps);
        // The expected value is checked only when the value is in range, because a refused row has
        // no meaningful expectation.
        if (row.inRange) {
            EXPECT_NEAR(GetFieldValue(*window), row.expected, kTolerance);
        }
        // Leaving keeps the value and every digit typed.
        const double typed = GetFieldValue(*window);
        QTest::keyClick(window, Qt::Key_Tab);
        EXPECT_FALSE(window->hasFocus());
        EXPECT_EQ(GetFieldValue(*window), typed);
        EXPECT_EQ(window->Field()->InRange(), row.inRange);
    }
}

// While editing, the decimals not yet typed show as blanks. On leaving, the field writes "410.000"
// with its three decimals, right-aligned before the unit.
TEST_F(FieldEntry, LeavingAFieldWritesTheValueTidily)
{
    Make(MakeAlt(), 0);
    EnterField(Enter::Tab);
    TypeKeys(window, "410");
    EXPECT_EQ(window->Field()->Display(), "     410   .    m ");
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(window->Field()->Display(), "        410.000 m ");
}

// All four ways of entering reach the first cell of sub-field 0, wherever the click landed. The
// Home and End checks then run on the field left by the last pass, which was entered by
// ClickDigit.
TEST_F(FieldEntry, EnteringPutsTheCaretOnTheFirstEditableCell)
{
    for (const Enter how : {Enter::Tab, Enter::ClickBlank, Enter::ClickFixed, Enter::ClickDigit}) {
        Make(MakeLat(), 5 * kRadiansPerDegree);
        EnterField(how);
        EXPECT_EQ(window->Field()->Caret(), window->Field()->SubField(0)->Start()) << static_cast<int>(how);
    }
    QTest::keyClick(window, Qt::Key_End);
    // End reaches the last cell of sub-field 3, so a latitude field has at least four sub-fields.
    EXPECT_EQ(window->Field()->Caret(), window->Field()->SubField(3)->End());
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_EQ(window->Field()->Caret(), window->Field()->SubField(0)->Start());
}

// A key that cannot start a number (the hemisphere letter) leaves the value to be edited in place.
TEST_F(FieldEntry, AKeyThatStartsNoNumberKeepsTheValue)
{
    // Starting from 5°, End followed by "s" turns the value into 5° south, -5°, and sounds no
    // beep.
    Make(MakeLat(), 5 * kRadiansPerDegree);
    EnterField(Enter::Tab);
    TypeKeys(window, "{End}s");
    EXPECT_NEAR(GetFieldValue(*window), -5 * kRadiansPerDegree, kTolerance);
    EXPECT_EQ(ui.beeps, 0);
}

// Dialogs: OK commits what was typed, and refuses a value out of range, with its range in the
// frame's status bar, until it is corrected.

template <class Widget> Widget& Named(const QWidget& dialog, const char* name)
{
    // Children are looked up by object name, so renaming a widget in a dialog breaks these tests.
    auto* child = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return *child;
}

QPushButton& OkButton(QDialog& dialog)
{
    // Takes the first button box found in the dialog and its standard OK button.
    return *dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

void ShowActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Typing "95" replaces the mask of 5. On OK the dialog stays open and names 89.9 in the frame's
// status bar. "15" then replaces the refused value, is accepted, and the message is cleared.
TEST(FieldEntryDialogs, ElevationMinimumTypedOnOpeningAndRefusedOutOfRange)
{
    QMainWindow frame;
    // QMainWindow::statusBar creates the bar if there is none, so the dialog has a bar to write
    // its message to.
    frame.statusBar();
    CountingUi ui;
    CElevMinDlg dialog(ui, &frame);
    dialog.elevation = 5;
    ShowActive(dialog);
    auto& field = Named<CFieldWnd>(dialog, "elevation");
    // On opening, the dialog puts the focus on the mask field, so the keys can be typed without
    // clicking it first.
    ASSERT_TRUE(field.hasFocus());

    QTest::keyClicks(&field, "95");
    OkButton(dialog).click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(frame.statusBar()->currentMessage().contains(QStringLiteral("89.9")));

    // The refused field is entered afresh: the next digits replace the value.
    QTest::keyClicks(&field, "15");
    OkButton(dialog).click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.elevation, 15);
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty());
}

// Each field is entered by a click on its blank cell 0. The out-of-range altitude keeps the dialog
// open, leaves the stored altitude at 500 and returns the focus to that field. The second OK then
// commits all three values together.
TEST(FieldEntryDialogs, SitePositionTypedFieldByField)
{
    CountingUi ui;
    CSiteDlg dialog(ui, std::string());
    dialog.latitude = 48 * kRadiansPerDegree;
    dialog.longitude = 11.5 * kRadiansPerDegree;
    dialog.altitude = 500;
    ShowActive(dialog);
    auto& latitude = Named<CFieldWnd>(dialog, "latitude");
    auto& longitude = Named<CFieldWnd>(dialog, "longitude");
    auto& altitude = Named<CFieldWnd>(dialog, "altitude");
    auto& ok = Named<QPushButton>(dialog, "ok");

    QTest::mouseClick(&latitude, Qt::LeftButton, {}, latitude.CellRect(0).center());
    QTest::keyClicks(&latitude, "4530");
    QTest::mouseClick(&longitude, Qt::LeftButton, {}, longitude.CellRect(0).center());
    TypeKeys(&longitude, "{Home}008322400000");
    QTest::mouseClick(&altitude, Qt::LeftButton, {}, altitude.CellRect(0).center());
    QTest::keyClicks(&altitude, "99999");
    ok.click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.altitude, 500);
    EXPECT_TRUE(altitude.hasFocus());

    QTest::keyClicks(&altitude, "410");
    ok.click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(dialog.latitude, 45.5 * kRadiansPerDegree, kTolerance);
    EXPECT_NEAR(dialog.longitude, (8 + 32 / 60.0 + 24 / 3600.0) * kRadiansPerDegree, kTolerance);
    EXPECT_DOUBLE_EQ(dialog.altitude, 410);
}

// These cases repeat the table's two time rows inside real dialogs. Home then "22" on the epoch
// start gives 22 h. Home then "9" on the current time makes 94 hours and is refused, leaving
// Current() at 14 h. Home then "09" then gives 9 h.
TEST(FieldEntryDialogs, EpochAndCurrentTimeCommitTheHoursTyped)
{
    const EnglishLocaleTexts locale;
    CEpochDlg epoch(kMidnight + 8 * kHour, 12 * kHour, locale);
    ShowActive(epoch);
    auto& from = Named<CFieldWnd>(epoch, "fromField");
    QTest::mouseClick(&from, Qt::LeftButton, {}, from.CellRect(4).center());
    TypeKeys(&from, "{Home}22");
    OkButton(epoch).click();
    EXPECT_EQ(epoch.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(epoch.Start(), kMidnight + 22 * kHour);

    CountingUi ui;
    // The current time starts at 14 h, in a range from kMidnight to two days later.
    CCurrentTimeDlg current(kMidnight + 14 * kHour, kMidnight, kMidnight + 2 * 86400.0, locale, ui);
    ShowActive(current);
    auto& time = Named<CFieldWnd>(current, "timeField");
    QTest::mouseClick(&time, Qt::LeftButton, {}, time.CellRect(4).center());
    TypeKeys(&time, "{Home}9");
    OkButton(current).click();
    EXPECT_TRUE(current.isVisible());
    EXPECT_DOUBLE_EQ(current.Current(), kMidnight + 14 * kHour);
    TypeKeys(&time, "{Home}09");
    OkButton(current).click();
    EXPECT_EQ(current.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(current.Current(), kMidnight + 9 * kHour);
}

} // namespace
