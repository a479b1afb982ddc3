/*
 * Runs the dialog that edits the almanac page address. The constructor lays out the prompt, the
 * line edit and the buttons. The first show loads `address` into the edit and widens the edit to
 * fit it. accept trims the entry and refuses a blank one. The Download button closes the dialog
 * through reject with downloadChosen set, so the exec result alone cannot tell Cancel from
 * Download. EditAlmanacAddress reads the address from the profile, runs the dialog modally and
 * writes the address back only on OK.
 */
#include "widgets/CGetAlmanacsDlg.h"

#include "document/Profile.h"
#include "document/ProfileKeys.h"
#include "engine/Ui.h"
#include "res/StringTable.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CGetAlmanacsDlg", "Get Almanacs");
constexpr const char* kPrompt = QT_TRANSLATE_NOOP("CGetAlmanacsDlg", "&Address of the almanac page:");
constexpr const char* kDownload = QT_TRANSLATE_NOOP("CGetAlmanacsDlg", "&Download");
constexpr const char* kDownloadTip =
    QT_TRANSLATE_NOOP("CGetAlmanacsDlg", "Download the current orbit data and import them (Update Orbits)");
// Wide enough for a typical address, in widths of the letter "M".
constexpr int kEditWidthLetters = 36;
// The part of the screen's width that the longest address may take.
constexpr int kMaxScreenPercent = 80;
// The line edit's own margins beside its text and the cursor, as Qt lays it out.
constexpr int kEditInnerMarginPx = 2;
constexpr int kCursorWidthPx = 1;

// The width the line edit needs to show all of `text`.
int EditWidthFor(const QLineEdit& edit, const QString& text)
{
    // The text's advance plus the text margins, Qt's inner margins and the cursor make the content
    // width, and the style then adds its frame around it. For example, a 300 px text with zero
    // text margins gives an inner width of 300 + 4 + 1 = 305 before the frame.
    const QMargins margins = edit.textMargins();
    const int inner = edit.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() +
                      2 * kEditInnerMarginPx + kCursorWidthPx;
    // The option is initialised from the edit, so the style sizes the frame for this edit's state
    // and font, with the style's default frame width.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    return edit.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.height()), &edit)
        .width();
}

} // namespace

CGetAlmanacsDlg::CGetAlmanacsDlg(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setWindowTitle(QCoreApplication::translate("CGetAlmanacsDlg", kTitle));

    edit_ = new QLineEdit(this);
    // Sets a floor of 36 "M" widths; OnInitDialog only ever raises it. With an "M" 10 px wide, the
    // floor is 360 px.
    edit_->setMinimumWidth(kEditWidthLetters * edit_->fontMetrics().horizontalAdvance(QLatin1Char('M')));
    auto* prompt = new QLabel(QCoreApplication::translate("CGetAlmanacsDlg", kPrompt), this);
    prompt->setBuddy(edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGetAlmanacsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGetAlmanacsDlg::reject);
    download_ = buttons->addButton(QCoreApplication::translate("CGetAlmanacsDlg", kDownload),
                                   QDialogButtonBox::ActionRole);
    download_->setToolTip(QCoreApplication::translate("CGetAlmanacsDlg", kDownloadTip));
    // Download bypasses accept's blank check and closes as rejected, so EditAlmanacAddress writes
    // nothing back to the profile.
    connect(download_, &QPushButton::clicked, this, [this] {
        downloadChosen = true;
        QDialog::reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

void CGetAlmanacsDlg::showEvent(QShowEvent* event)
{
    // The caller sets `address` after construction, so the edit is filled at show time. The flag
    // keeps a later show from overwriting what was typed.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CGetAlmanacsDlg::OnInitDialog()
{
    const QString text = QString::fromStdString(address);
    edit_->setText(text);
    // The whole address shows, unless it would take most of the screen.
    int widest = QWIDGETSIZE_MAX;
    // The edit may take at most 80% of the available screen width, for example 1536 px on a 1920
    // px screen. With no screen there is no cap. The outer max keeps the 36-letter floor.
    if (const QScreen* where = screen())
        widest = where->availableGeometry().width() * kMaxScreenPercent / 100;
    edit_->setMinimumWidth(std::max(edit_->minimumWidth(), std::min(EditWidthFor(*edit_, text), widest)));
    // Resizes the dialog to the new size hint, so the widened edit actually shows.
    adjustSize();
    edit_->setFocus();
}

void CGetAlmanacsDlg::accept()
{
    // Blanks around an address are typing slips; an address of blanks alone is no address.
    const std::string typed = edit_->text().trimmed().toStdString();
    // Returns without QDialog::accept, so the dialog stays open and `address` keeps its old value.
    if (typed.empty()) {
        ui_.StopMessage(LoadString(kIdsEnterName));
        edit_->setFocus();
        return;
    }
    // The trimmed text is stored, so the profile never receives the surrounding blanks.
    address = typed;
    QDialog::accept();
}

AlmanacPageChoice EditAlmanacAddress(Profile& profile, Ui& ui, QWidget* parent, std::string& address)
{
    using namespace ProfileKeys;
    CGetAlmanacsDlg dialog(ui, parent);
    dialog.address = profile.GetString(kWeb, kAlmanacs, kAlmanacsDefault);
    // On Cancel or Download, neither the profile nor `address` is touched.
    if (dialog.exec() != QDialog::Accepted)
        return dialog.downloadChosen ? AlmanacPageChoice::kDownload : AlmanacPageChoice::kCancelled;
    profile.WriteString(kWeb, kAlmanacs, dialog.address);
    address = dialog.address;
    return AlmanacPageChoice::kOpenPage;
}
