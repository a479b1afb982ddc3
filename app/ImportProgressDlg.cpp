#include "app/ImportProgressDlg.h"

#include "base/Printf.h"
#include "res/StringTable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CImportProgressDlg", "Import in Progress");
constexpr const char* kAbortText = QT_TRANSLATE_NOOP("CImportProgressDlg", "Abort");
constexpr int kBarMaximum = 100;
constexpr std::uint64_t kBytesPerKilobyte = 1000;
constexpr int kLineWidthPx = 360;
// Events are handled between records at most this often: the reader keeps its own pace on large
// files, and Abort and repainting still answer without a noticeable delay.
constexpr qint64 kPumpIntervalMs = 30;
constexpr int kReportsPerClockReading = 64;

QLabel* AddLine(QVBoxLayout* layout, QWidget* parent, const char* name)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedWidth(kLineWidthPx);
    layout->addWidget(line);
    return line;
}

// Replaces a line's text only when it changes, so that unchanged reports cost no repaint.
void ReplaceText(QLabel* line, const QString& text)
{
    if (line->text() != text)
        line->setText(text);
}

} // namespace

CImportProgressDlg::CImportProgressDlg(QWidget* owner) : QDialog(owner), owner_(owner)
{
    setWindowTitle(QCoreApplication::translate("CImportProgressDlg", kTitle));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    importLine_ = AddLine(layout, this, "importLine");
    bar_ = new QProgressBar(this);
    bar_->setRange(0, kBarMaximum);
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);
    kilobyteLine_ = AddLine(layout, this, "kilobyteLine");
    countLine_ = AddLine(layout, this, "countLine");

    auto* abort = new QPushButton(QCoreApplication::translate("CImportProgressDlg", kAbortText), this);
    abort->setObjectName("abortButton");
    connect(abort, &QPushButton::clicked, this, &CImportProgressDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(abort);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowPosition();
}

CImportProgressDlg::~CImportProgressDlg()
{
    DestroyWindow();
}

void CImportProgressDlg::Create()
{
    if (created_)
        return;
    created_ = true;
    if (owner_ && owner_->isEnabled()) {
        owner_->setEnabled(false);
        disabledOwner_ = true;
    }
    // A dialog window stays usable while the owner it belongs to is disabled.
    setEnabled(true);
    show();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
    sincePump_.start();
}

void CImportProgressDlg::DestroyWindow()
{
    if (!created_)
        return;
    created_ = false;
    hide();
    if (disabledOwner_ && owner_) {
        owner_->setEnabled(true);
        owner_->activateWindow();
    }
    disabledOwner_ = false;
}

void CImportProgressDlg::SetRange(std::uint64_t totalBytes)
{
    Create();
    total_ = totalBytes;
    current_ = 0;
    ShowPosition();
}

void CImportProgressDlg::SetPos(std::uint64_t currentBytes)
{
    Create();
    current_ = currentBytes;
    PumpEvents();
}

void CImportProgressDlg::SetTitleText(const std::string& text)
{
    Create();
    if (text == titleText_)
        return;
    titleText_ = text;
    const QString full = QString::fromStdString(text);
    importLine_->setText(importLine_->fontMetrics().elidedText(full, Qt::ElideMiddle, kLineWidthPx));
    importLine_->setToolTip(full);
}

void CImportProgressDlg::SetCountText(const std::string& text)
{
    Create();
    ReplaceText(countLine_, QString::fromStdString(text));
}

bool CImportProgressDlg::CheckAbort()
{
    Create();
    PumpEvents();
    const bool abort = abort_;
    abort_ = false;
    return abort;
}

void CImportProgressDlg::accept() {}

void CImportProgressDlg::reject()
{
    abort_ = true;
}

void CImportProgressDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    abort_ = true;
}

void CImportProgressDlg::PumpEvents()
{
    // Reading the clock costs as much as a small record does, so it is read only now and then.
    if (++reportsSinceClock_ < kReportsPerClockReading)
        return;
    reportsSinceClock_ = 0;
    if (sincePump_.isValid() && sincePump_.elapsed() < kPumpIntervalMs)
        return;
    // The position is shown only when the dialog can be painted: between pumps nobody sees it.
    ShowPosition();
    QCoreApplication::processEvents();
    sincePump_.start();
}

void CImportProgressDlg::ShowPosition()
{
    // An empty file shows an empty bar.
    const std::uint64_t percent = total_ == 0 ? 0 : std::min(current_, total_) * kBarMaximum / total_;
    bar_->setValue(static_cast<int>(percent));
    ReplaceText(kilobyteLine_, QString::fromStdString(Printf(LoadString(kIdsKilobytesRead),
                                                             static_cast<long>(current_ / kBytesPerKilobyte),
                                                             static_cast<long>(total_ / kBytesPerKilobyte))));
}
