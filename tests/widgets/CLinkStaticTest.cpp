/*
 * Checks the link label and the About dialog that uses it. Each link test replaces the label's
 * opener with a recorder, so clicks are counted and opened addresses are captured without leaving
 * the test. The About test walks every label in the shown dialog and checks the version text, its
 * bold weight and that no label is a link.
 */
#include "widgets/CLinkStatic.h"
#include "WidgetShot.h"
#include "res/ProgramVersion.h"
#include "widgets/CAboutDlg.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A link static whose opener only remembers the addresses it was given.
struct RecordedLink {
    // The opener returns true for every address and only appends it, so the test can count opens
    // and compare the address.
    explicit RecordedLink(CLinkStatic& link)
    {
        link.SetOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<QUrl> opened;
};

TEST(LinkStatic, AClickOpensTheTextOnlyOnANotifyingLink)
{
    struct Case {
        bool notify;
        bool link;
        bool opens;
        bool clicks;
    };
    // Fields are notify, link, whether the text should be opened and whether Clicked should fire.
    // Clicked follows notify alone, and the text is opened only when both notify and link are set.
    const Case cases[] = {
        {true, true, true, true},
        {true, false, false, true},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Case& test : cases) {
        CLinkStatic link;
        link.setText(QStringLiteral("https://zeltplan.example.org/guide"));
        link.SetNotify(test.notify);
        link.SetLink(test.link);
        RecordedLink recorded(link);
        QSignalSpy clicked(&link, &CLinkStatic::Clicked);
        link.resize(link.sizeHint());
        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
        // The right click must add nothing, so the expected counts of one come from the left click
        // only.
        QTest::mouseClick(&link, Qt::RightButton, {}, link.rect().center());

        EXPECT_EQ(clicked.size(), test.clicks ? 1 : 0) << test.notify << test.link;
        ASSERT_EQ(recorded.opened.size(), test.opens ? 1U : 0U) << test.notify << test.link;
        if (test.opens) {
            EXPECT_EQ(recorded.opened.front(), QUrl(QStringLiteral("https://zeltplan.example.org/guide")));
        }
    }
}

TEST(LinkStatic, TheTextIsShownAsPlainTextNeverAsMarkup)
{
    CLinkStatic link;
    link.setText(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(link.textFormat(), Qt::PlainText);
}

TEST(LinkStatic, ColourBoldUnderlineAndCursorCanBeSetApart)
{
    CLinkStatic link;
    link.SetBold(true);
    // 700 and 400 are the bold and normal QFont weights.
    EXPECT_EQ(link.font().weight(), 700);
    link.SetUnderline(true);
    EXPECT_TRUE(link.font().underline());
    EXPECT_EQ(link.font().weight(), 700) << "underlining keeps the weight";
    link.SetBold(false);
    EXPECT_EQ(link.font().weight(), 400);
    EXPECT_TRUE(link.font().underline()) << "the weight keeps the underline";

    link.SetTextColour(QColor(0, 0, 255));
    EXPECT_EQ(link.TextColour(), QColor(0, 0, 255));
    link.SetCursor(Qt::PointingHandCursor);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(AboutDlg, ShowsTheBoldVersionAndLinksNowhere)
{
    CAboutDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    const CLinkStatic* version = dialog.VersionStatic();
    // The program's one version, the project's, as --version and the package give it.
    EXPECT_EQ(version->text(), QStringLiteral("Zeltplan ") + QString::fromLatin1(ProgramVersion()));
    EXPECT_EQ(version->font().weight(), 700);
    // No text is a link or names an address: the program has no web page to send the user to.
    for (const QLabel* text : dialog.findChildren<QLabel*>()) {
        // Any "://" would mean a label names a web address.
        EXPECT_FALSE(text->text().contains(QStringLiteral("://"))) << text->text().toStdString();
        if (const auto* link = qobject_cast<const CLinkStatic*>(text)) {
            EXPECT_FALSE(link->Link()) << text->text().toStdString();
        }
    }
    WidgetShot(dialog, "about-dialog");
}

} // namespace
