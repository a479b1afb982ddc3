#include "widgets/CAboutDlg.h"

#include "widgets/CLinkStatic.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CAboutDlg", "About Zeltplan");
constexpr const char* kVersion = "Zeltplan 7.10";
constexpr const char* kDescription =
    QT_TRANSLATE_NOOP("CAboutDlg", "Plans GPS satellite observations: when to observe, from where, with "
                                   "which satellites.");
constexpr const char* kCopyright =
    QT_TRANSLATE_NOOP("CAboutDlg", "Copyright \u00a9 2026 the Zeltplan developers");
constexpr const char* kAddress = "https://zeltplan.example.org/";
const QColor kLinkColour(0, 0, 255);

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CAboutDlg", kTitle));

    version_ = new CLinkStatic(this);
    version_->setText(QString::fromLatin1(kVersion));
    version_->SetBold(true);

    auto* description = new QLabel(QCoreApplication::translate("CAboutDlg", kDescription), this);
    auto* copyright = new QLabel(QCoreApplication::translate("CAboutDlg", kCopyright), this);

    link_ = new CLinkStatic(this);
    link_->setText(QString::fromLatin1(kAddress));
    link_->SetNotify(true);
    link_->SetTextColour(kLinkColour);
    link_->SetUnderline(true);
    link_->SetLink(true);
    link_->SetCursor(Qt::PointingHandCursor);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version_);
    layout->addWidget(description);
    layout->addWidget(copyright);
    layout->addWidget(link_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowAbout(QWidget* parent)
{
    CAboutDlg dialog(parent);
    dialog.exec();
}
