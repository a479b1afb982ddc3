/*
 * Exercises CFieldWnd holding a latitude field through real key and mouse events in a shown,
 * active dialog. Each test checks the field's text, caret, value, beeps and the codes sent by the
 * window's Notified signal. The fixture loads -0.5 radian, so the text starts in the southern
 * hemisphere, and it removes the focus the dialog handed the window; tests call Focus or click in
 * when they need focus. The constants are character positions in the displayed text, and CellRect
 * turns one into its rectangle for clicks. Later tests compare grabbed pictures for the caret
 * block, background and border colours.
 */
#include "widgets/CFieldWnd.h"
#include "../fields/FieldKeyboard.h"
#include "fields/CFieldLat.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Display positions of a latitude: degrees 2-3, the degree sign 4, minutes 5-6, the seconds 8-14
// with the point at 10, the hemisphere 16.
constexpr int kDegreesFirst = 2;
constexpr int kDegreesLast = 3;
constexpr int kDegreeSign = 4;
constexpr int kMinutesFirst = 5;
constexpr int kMinutesLast = 6;
constexpr int kSecondsFirst = 8;
constexpr int kBeforePoint = 9;
constexpr int kAfterPoint = 11;
constexpr int kHemisphere = 16;
constexpr int kHemisphereIndex = 3;
constexpr double kHalfRadian = 0.5;
constexpr double kValueTolerance = 1e-9;

// A latitude field window in a dialog that is shown and active, its beeps counted.
class FieldWndTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Parented to the dialog, which deletes it; the raw pointer is only borrowed.
        window = new CFieldWnd(&dialog);
        window->SetField(std::make_unique<CFieldLat>());
        window->SetUi(ui);
        window->setGeometry(10, 10, 220, 28);
        dialog.resize(240, 48);
        // -0.5 radian reads as south, which the hemisphere and loading tests turn to north.
        SetFieldValue(*window, -kHalfRadian);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The dialog hands its only control the focus; each test takes it when it needs it.
        window->clearFocus();
    }

    CField& Field() const { return *window->Field(); }
    std::string Shown() const { return Field().Display(); }

    void Focus()
    {
        window->setFocus();
        ASSERT_TRUE(window->Focused());
    }

    // The codes the window sent since the spy was made.
    static std::vector<int> Codes(const QSignalSpy& spy)
    {
        // Each emission's first argument is its code, kept in emission order.
        std::vector<int> codes;
        for (const auto& arguments : spy)
            codes.push_back(arguments.at(0).toInt());
        return codes;
    }

    QDialog dialog;
    CFieldWnd* window = nullptr;
    CountingUi ui;
};

TEST_F(FieldWndTest, TypingOverTheHemisphereChangesTheSignAndNotifies)
{
    Focus();
    QTest::keyClick(window, Qt::Key_End);
    ASSERT_EQ(Field().Caret(), kHemisphere);
    QSignalSpy spy(window, &CFieldWnd::Notified);

    // Typing n over S flips the sign, so -0.5 becomes 0.5, and exactly one change code is sent.
    QTest::keyClicks(window, "n");

    EXPECT_NEAR(GetFieldValue(*window), kHalfRadian, kValueTolerance);
    EXPECT_EQ(Shown()[kHemisphere], 'N');
    // The last position of the last sub-field keeps the caret.
    EXPECT_EQ(Field().Caret(), kHemisphere);
    EXPECT_EQ(Codes(spy), std::vector<int>{kFieldChanged});
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(FieldWndTest, ARefusedKeyBeepsAndLeavesTextCaretAndNotificationsAlone)
{
    Focus();
    QTest::keyClick(window, Qt::Key_End);
    const std::string before = Shown();
    QSignalSpy spy(window, &CFieldWnd::Notified);

    // Neither a letter other than the hemisphere nor a digit is accepted in the hemisphere cell,
    // giving two beeps and no change.
    QTest::keyClicks(window, "x5");

    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Field().Caret(), kHemisphere);
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_NEAR(GetFieldValue(*window), -kHalfRadian, kValueTolerance);
}

TEST_F(FieldWndTest, AcceptedDigitsMoveOnAndNotifyEach)
{
    Focus();
    // Focus came first, so this click only moves the caret to the first minutes cell.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kMinutesFirst).center());
    QSignalSpy spy(window, &CFieldWnd::Notified);

    // 28 degrees 38 minutes become 28 degrees 50 minutes, south.
    QTest::keyClicks(window, "50");

    EXPECT_EQ(Shown().substr(kMinutesFirst, 2), "50");
    EXPECT_EQ(Field().Caret(), kSecondsFirst);
    // One change code per digit. After the last minutes cell the caret skips position 7 to the
    // seconds.
    EXPECT_EQ(Codes(spy), (std::vector<int>{kFieldChanged, kFieldChanged}));
    // More minutes while south makes the value more negative.
    EXPECT_LT(GetFieldValue(*window), -kHalfRadian);
}

TEST_F(FieldWndTest, CaretKeysWalkTheSubFields)
{
    struct Case {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret;
    };
    // Each row gives a starting cell, a key with modifiers and the expected caret. Plain Left,
    // Right and Backspace step over fixed characters such as the point at 10. Ctrl moves to the
    // first cell of the current or adjacent sub-field and stays put at the hemisphere. Delete, Up
    // and Home or End behave as listed.
    const Case cases[] = {
        {kBeforePoint, Qt::Key_Right, Qt::NoModifier, kAfterPoint},
        {kAfterPoint, Qt::Key_Left, Qt::NoModifier, kBeforePoint},
        {kAfterPoint, Qt::Key_Backspace, Qt::NoModifier, kBeforePoint},
        {kMinutesLast, Qt::Key_Right, Qt::NoModifier, kSecondsFirst},
        {kSecondsFirst, Qt::Key_Left, Qt::NoModifier, kMinutesLast},
        {kMinutesLast, Qt::Key_Left, Qt::ControlModifier, kDegreesFirst},
        {kDegreesLast, Qt::Key_Left, Qt::ControlModifier, kDegreesFirst},
        {kBeforePoint, Qt::Key_Right, Qt::ControlModifier, kHemisphere},
        {kHemisphere, Qt::Key_Right, Qt::ControlModifier, kHemisphere},
        {kHemisphere, Qt::Key_Home, Qt::NoModifier, kDegreesFirst},
        {kMinutesFirst, Qt::Key_End, Qt::NoModifier, kHemisphere},
        {kMinutesFirst, Qt::Key_Delete, Qt::NoModifier, kMinutesFirst},
        {kMinutesFirst, Qt::Key_Up, Qt::NoModifier, kMinutesFirst},
    };
    Focus();
    for (const Case& test : cases) {
        // Each case first clicks its start cell; the window already has focus, so the click moves
        // the caret.
        QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(test.from).center());
        const std::string before = Shown();
        QTest::keyClick(window, test.key, test.modifiers);
        EXPECT_EQ(Field().Caret(), test.caret) << "from " << test.from << " key " << test.key;
        EXPECT_EQ(Shown(), before) << "caret keys never write";
    }
}

// Counts the key presses that reach the object it watches.
class KeyPressCounter : public QObject
{
  public:
    int presses = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(FieldWndTest, DeleteAndAltLettersWriteNothing)
{
    // The texts keyboards send with these keys; Alt with a letter is the dialog's mnemonic.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool reachesDialog;
    };
    // Each row gives the text a keyboard sends with the key, and whether the press should also
    // reach the dialog's event filter.
    const Case cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", false},
        {Qt::Key_Up, Qt::NoModifier, "", false},
        {Qt::Key_Down, Qt::NoModifier, "", false},
        {Qt::Key_A, Qt::AltModifier, "a", true},
        {Qt::Key_5, Qt::AltModifier, "5", true},
        {Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier, "N", true},
    };
    Focus();
    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kMinutesFirst).center());
    KeyPressCounter counter;
    dialog.installEventFilter(&counter);
    for (const Case& test : cases) {
        const std::string before = Shown();
        QSignalSpy spy(window, &CFieldWnd::Notified);
        counter.presses = 0;
        // Sent as a hand-built event so it carries exactly this text, which QTest would otherwise
        // make up from the key.
        QKeyEvent press(QEvent::KeyPress, test.key, test.modifiers, QString::fromLatin1(test.text));
        QApplication::sendEvent(window, &press);
        EXPECT_EQ(Shown(), before) << test.key;
        EXPECT_EQ(Field().Caret(), kMinutesFirst) << test.key;
        EXPECT_TRUE(spy.isEmpty()) << test.key;
        // Only the Alt combinations pass on to the dialog. Delete, Up and Down are consumed
        // without writing, moving or beeping.
        EXPECT_EQ(counter.presses, test.reachesDialog ? 1 : 0) << test.key;
    }
    EXPECT_EQ(ui.beeps, 0);
    dialog.removeEventFilter(&counter);
}

TEST_F(FieldWndTest, HomeGoesToTheFirstEditableCellEvenBeforeABlank)
{
    // A value under ten degrees leaves the first degree cell blank, yet Home and Ctrl+Home must
    // still land on kDegreesFirst.
    constexpr double kFiveDegrees = 0.0872664626;
    SetFieldValue(*window, kFiveDegrees);
    Focus();

    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_EQ(Field().Caret(), kDegreesFirst);
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Field().Caret(), kDegreesFirst);
}

// The first click enters the field wherever it lands; once in, a click moves the caret.
TEST_F(FieldWndTest, AClickEntersTheFieldThenMovesTheCaret)
{
    QSignalSpy spy(window, &CFieldWnd::Notified);

    // Not focused yet, so this click gives focus, puts the caret at the first editable cell and
    // sends focus then click codes. The second click, now focused, moves to the hemisphere, which
    // is sub-field index 3.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kHemisphere).center());
    EXPECT_TRUE(window->hasFocus());
    EXPECT_EQ(Field().Caret(), kDegreesFirst);
    EXPECT_EQ(Codes(spy), (std::vector<int>{kFieldFocused, kFieldClicked}));

    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kHemisphere).center());
    EXPECT_EQ(Field().Caret(), kHemisphere);
    EXPECT_EQ(Field().Current(), kHemisphereIndex);
}

TEST_F(FieldWndTest, AClickOnAFixedCharacterIsUndoneButStillNotified)
{
    Focus();
    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kMinutesLast).center());
    QSignalSpy spy(window, &CFieldWnd::Notified);

    // The caret goes back to the last minutes cell and sub-field 1, yet the click code is still
    // sent.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kDegreeSign).center());

    EXPECT_EQ(Field().Caret(), kMinutesLast);
    EXPECT_EQ(Field().Current(), 1);
    EXPECT_EQ(Codes(spy), std::vector<int>{kFieldClicked});
}

TEST_F(FieldWndTest, AClickRightOfTheLastCellEntersButMovesNothing)
{
    const QRect last = window->CellRect(Field().Length() - 1);
    // Three pixels beyond the last cell's right edge, on the same row.
    const QPoint right(last.right() + 3, last.center().y());
    QTest::mouseClick(window, Qt::LeftButton, {}, right);
    EXPECT_TRUE(window->hasFocus());
    EXPECT_EQ(Field().Caret(), kDegreesFirst);

    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kMinutesFirst).center());
    QSignalSpy spy(window, &CFieldWnd::Notified);
    // Once focused, the same click leaves the caret and sends nothing.
    QTest::mouseClick(window, Qt::LeftButton, {}, right);
    EXPECT_EQ(Field().Caret(), kMinutesFirst);
    EXPECT_TRUE(spy.isEmpty());
}

TEST_F(FieldWndTest, ADoubleClickNotifiesFive)
{
    Focus();
    QSignalSpy spy(window, &CFieldWnd::Notified);

    QTest::mouseDClick(window, Qt::LeftButton, {}, window->CellRect(kMinutesFirst).center());

    const std::vector<int> codes = Codes(spy);
    // Only the double-click code is counted; the other codes the clicks send are not checked.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kFieldDoubleClicked), 1);
}

TEST_F(FieldWndTest, EnterAndEscapeCloseTheDialog)
{
    struct Case {
        Qt::Key key;
        int result;
    };
    for (const Case test : {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Enter, QDialog::Accepted},
                            Case{Qt::Key_Escape, QDialog::Rejected}}) {
        // Shown again each round because the previous key closed it. The result is reset to -1 so
        // a result left from an earlier round cannot pass.
        dialog.show();
        Focus();
        dialog.setResult(-1);
        QTest::keyClick(window, test.key);
        EXPECT_EQ(dialog.result(), test.result) << test.key;
        EXPECT_FALSE(dialog.isVisible()) << test.key;
    }
}

TEST_F(FieldWndTest, TabLeavesForTheNextControl)
{
    // A second field in the same dialog gives Tab somewhere to go.
    auto* next = new CFieldWnd(&dialog);
    next->SetField(std::make_unique<CFieldLat>());
    next->show();
    Focus();

    QTest::keyClick(window, Qt::Key_Tab);

    EXPECT_TRUE(next->hasFocus());
    EXPECT_FALSE(window->Focused());
}

// The caret block is the only difference between a focused and an unfocused picture, and there
// every pixel is inverted.
TEST_F(FieldWndTest, TheFocusedPictureInvertsTheCaretCell)
{
    // The click gives focus and places the caret; after focus is cleared, the unfocused grab still
    // has the caret at kMinutesFirst.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kMinutesFirst).center());
    window->clearFocus();
    const QImage unfocused = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Focus();
    const QImage focused = window->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRect caret = window->CaretBox();
    ASSERT_GT(caret.width(), 0);
    ASSERT_GE(caret.top(), window->TextBox().top());
    int inverted = 0;
    int unchanged = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            // Alpha is masked off, so inverted means all three colour channels flipped.
            const QRgb plain = unfocused.pixel(x, y) & RGB_MASK;
            const QRgb shown = focused.pixel(x, y) & RGB_MASK;
            if (caret.contains(x, y))
                inverted += shown == (~plain & RGB_MASK);
            else
                unchanged += shown == plain;
        }
    }
    EXPECT_EQ(inverted, caret.width() * caret.height());
    EXPECT_EQ(unchanged, focused.width() * focused.height() - inverted);
    // The caret cell holds its dark digit on a light ground, so the block is mostly dark.
    EXPECT_LT(qGray(focused.pixel(caret.left(), caret.top())),
              qGray(unfocused.pixel(caret.left(), caret.top())));
}

TEST_F(FieldWndTest, TheBackgroundFollowsTheEnabledState)
{
    // One pixel inside the text box's corner, which holds only ground colour.
    const QPoint inside = window->TextBox().topLeft() + QPoint(1, 1);
    const QColor enabled = window->grab().toImage().pixelColor(inside);
    EXPECT_EQ(enabled.rgb(), window->palette().color(QPalette::Base).rgb());

    window->setEnabled(false);
    const QImage disabled = window->grab().toImage();
    EXPECT_EQ(disabled.pixelColor(inside).rgb(),
              window->palette().color(QPalette::Disabled, QPalette::Button).rgb());
    // The text is still drawn: the degree digit's cell holds more than the ground colour.
    const QRect cell = window->CellRect(kDegreesLast);
    bool inked = false;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            inked = inked || disabled.pixelColor(x, y) != disabled.pixelColor(inside);
    EXPECT_TRUE(inked);
}

TEST_F(FieldWndTest, TheBorderIsSunken)
{
    const QImage picture = window->grab().toImage();
    const QRect box = window->TextBox();
    const QPalette& palette = window->palette();
    // A sunken border: Dark two pixels left of the text box, Shadow one above, Light two below and
    // Button one to the right.
    EXPECT_EQ(picture.pixelColor(box.left() - 2, box.center().y()).rgb(),
              palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(picture.pixelColor(box.center().x(), box.top() - 1).rgb(),
              palette.color(QPalette::Shadow).rgb());
    EXPECT_EQ(picture.pixelColor(box.center().x(), box.bottom() + 2).rgb(),
              palette.color(QPalette::Light).rgb());
    EXPECT_EQ(picture.pixelColor(box.right() + 1, box.center().y()).rgb(),
              palette.color(QPalette::Button).rgb());
}

TEST_F(FieldWndTest, LoadingAValueKeepsTheCaret)
{
    Focus();
    QTest::mouseClick(window, Qt::LeftButton, {}, window->CellRect(kAfterPoint).center());

    // Loading 0.5 flips the hemisphere to N while the caret stays at kAfterPoint, where the click
    // put it.
    SetFieldValue(*window, kHalfRadian);

    EXPECT_EQ(Shown()[kHemisphere], 'N');
    EXPECT_EQ(Field().Caret(), kAfterPoint);
    EXPECT_NEAR(GetFieldValue(*window), kHalfRadian, kValueTolerance);
}

TEST(FieldWndWithoutField, IgnoresInputAndReadsZero)
{
    // With no field set, typing, caret keys and clicks are ignored without beeping. The value
    // reads 0 even after SetFieldValue 1.0, and the window still paints.
    CFieldWnd window;
    CountingUi ui;
    window.SetUi(ui);
    window.resize(100, 24);
    SetFieldValue(window, 1.0);
    QTest::keyClicks(&window, "12");
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(GetFieldValue(window), 0.0);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_FALSE(window.grab().isNull());
}

} // namespace
