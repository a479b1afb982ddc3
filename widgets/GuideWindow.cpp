/*
 * Opens the guide as a text browser in a top-level window, titled through the translations,
 * loading a page from the program's resources and sized from its own font to about 90 average
 * characters by 40 lines.
 */
#include "widgets/GuideWindow.h"

#include <QCoreApplication>
#include <QUrl>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("GuideWindow", "Zeltplan User's Guide");
constexpr int kWidthChars = 90;
constexpr int kHeightLines = 40;

} // namespace

GuideWindow::GuideWindow(const QString& resource, QWidget* parent) : QTextBrowser(parent)
{
    // Qt::Window makes the browser a separate window even when it has a parent.
    setWindowFlag(Qt::Window);
    setWindowTitle(QCoreApplication::translate("GuideWindow", kTitle));
    setObjectName(QStringLiteral("guide"));
    setOpenExternalLinks(true);
    // Prefixing "qrc" turns a resource path such as ":/guide.html" into "qrc:/guide.html", the URL
    // form Qt reads from its resources.
    setSource(QUrl(QStringLiteral("qrc") + resource));
    resize(fontMetrics().averageCharWidth() * kWidthChars, fontMetrics().height() * kHeightLines);
}
