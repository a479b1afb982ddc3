// Every menu of the main window, in every language shipped, gives each of its items a letter of its
// own: a shared letter only moves the highlight, and the user has to look to see which item runs.

#include "WindowFixture.h"

#include "app/CMainFrame.h"
#include "app/CZeltApp.h"
#include "app/Translations.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <memory>
#include <string>

namespace
{

// The mnemonic of a menu text, lower case: the character after a single '&'; none for "&&".
QChar MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

// The texts of the visible entries that share a mnemonic, as "s: &Site... / &Svs...", one clash
// after the other; empty when every letter is an item's own.
std::string Clashes(const QList<QAction*>& actions)
{
    std::map<QChar, QStringList> byLetter;
    for (const QAction* action : actions) {
        const QChar letter = MnemonicOf(action->text());
        if (action->isVisible() && !action->isSeparator() && !letter.isNull())
            byLetter[letter] << action->text();
    }
    QStringList clashes;
    for (const auto& [letter, texts] : byLetter) {
        if (texts.size() > 1)
            clashes << QString(letter) + QStringLiteral(": ") + texts.join(QStringLiteral(" / "));
    }
    return clashes.join(QStringLiteral("; ")).toStdString();
}

class MenuMnemonics : public LanguageFrameTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(MenuMnemonics, NoMenuSharesALetter)
{
    ASSERT_EQ(InstallTranslations(std::string(GetParam())), QString::fromLatin1(GetParam()));
    // Four recent files, so that their entries count too; one name holds an ampersand.
    profile.WriteString("Recent File List", "File1", "/data/raw/a&b.txt");
    for (const char* key : {"File2", "File3", "File4"})
        profile.WriteString("Recent File List", key, std::string("/data/raw/") + key + ".txt");
    CMainFrame& frame = StartFrame();

    EXPECT_EQ(Clashes(frame.menuBar()->actions()), "") << "the menu bar";
    const QList<QMenu*> menus = frame.findChildren<QMenu*>();
    ASSERT_GE(menus.size(), 6) << "the five menus of the bar and the views' own";
    for (const QMenu* menu : menus) {
        EXPECT_EQ(Clashes(menu->actions()), "") << menu->title().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MenuMnemonics, ::testing::Values("en", "fr"));

} // namespace
