#include "widgets/CAboutDlg.h"

#include "res/ProgramVersion.h"
#include "widgets/CLinkStatic.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

// Marked for translation only; the constructor translates them under the same CAboutDlg context
// when it builds its labels.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("CAboutDlg", "About Zeltplan");
constexpr const char* kDescription =
    QT_TRANSLATE_NOOP("CAboutDlg", "Plans GPS satellite observations: when to observe, from where, with "
                                   "which satellites.");
constexpr const char* kCopyright =
    QT_TRANSLATE_NOOP("CAboutDlg", "Copyright \u00a9 2026 the Zeltplan developers");

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CAboutDlg", kTitle));

    version_ = new CLinkStatic(this);
    version_->setText(QStringLiteral("Zeltplan %1").arg(QString::fromLatin1(ProgramVersion())));
    version_->SetBold(true);

    auto* description = new QLabel(QCoreApplication::translate("CAboutDlg", kDescription), this);
    auto* copyright = new QLabel(QCoreApplication::translate("CAboutDlg", kCopyright), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version_);
    layout->addWidget(description);
    layout->addWidget(copyright);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowAbout(QWidget* parent)
{
    // A stack dialog run by exec blocks until it is closed, then is destroyed on return.
    CAboutDlg dialog(parent);
    dialog.exec();
}
