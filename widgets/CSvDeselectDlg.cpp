#include "widgets/CSvDeselectDlg.h"

#include "document/CZeltDoc.h"
#include "widgets/CSelSvCtrl.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CSvDeselectDlg", "SVs Deselection");
constexpr const char* kGroupTitle = QT_TRANSLATE_NOOP("CSvDeselectDlg", "Deselected SVs");
constexpr const char* kAllText = QT_TRANSLATE_NOOP("CSvDeselectDlg", "&All");
constexpr const char* kNoneText = QT_TRANSLATE_NOOP("CSvDeselectDlg", "&None");
constexpr quint32 kAllSvs = 0xFFFFFFFFU;

} // namespace

CSvDeselectDlg::CSvDeselectDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CSvDeselectDlg", kTitle));

    auto* group = new QGroupBox(QCoreApplication::translate("CSvDeselectDlg", kGroupTitle), this);
    grid_ = new CSelSvCtrl(group);
    all_ = new QPushButton(QCoreApplication::translate("CSvDeselectDlg", kAllText), group);
    none_ = new QPushButton(QCoreApplication::translate("CSvDeselectDlg", kNoneText), group);
    // All deselects every satellite, those without an almanac too; None takes them all back.
    connect(all_, &QPushButton::clicked, grid_, [this] { grid_->SetDeselected(kAllSvs); });
    connect(none_, &QPushButton::clicked, grid_, [this] { grid_->SetDeselected(0); });

    auto* choices = new QHBoxLayout;
    choices->addWidget(all_);
    choices->addWidget(none_);
    choices->addStretch();
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(grid_);
    groupLayout->addLayout(choices);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSvDeselectDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSvDeselectDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void CSvDeselectDlg::showEvent(QShowEvent* event)
{
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CSvDeselectDlg::OnInitDialog()
{
    grid_->SetAvailable(available.Mask());
    grid_->SetDeselected(deselected.Mask());
    grid_->setFocus();
}

void CSvDeselectDlg::accept()
{
    deselected.SetMask(grid_->Deselected());
    QDialog::accept();
}

bool EditSvs(CZeltDoc& doc, QWidget* parent)
{
    CSvDeselectDlg dialog(parent);
    dialog.available = doc.Engine().available;
    dialog.deselected = doc.Engine().deselected;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    doc.OnSvsConfirmed(dialog.available, dialog.deselected);
    return true;
}
