/*
 * Builds the Elevation Min. dialog from one elevation field and a dial, and runs it for the
 * document. The caller sets `elevation` before exec(). The first show copies it into the field and
 * the dial, and each in-range keystroke the field reports moves the dial. OK re-reads the field
 * into `elevation`, which EditElevMin then hands to the document.
 */
#include "widgets/CElevMinDlg.h"
#include "base/AngleUnits.h"

#include "document/CZeltDoc.h"
#include "fields/CFieldElev.h"
#include "widgets/CElevationDialWnd.h"
#include "widgets/CFieldWnd.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

constexpr const char* kTitle = QT_TRANSLATE_NOOP("CElevMinDlg", "Elevation Min.");
constexpr const char* kPrompt = QT_TRANSLATE_NOOP("CElevMinDlg", "Elevation &mask:");
// The field's frame and grid insets around its text, in pixels on each side.
constexpr int kFieldInsets = 2 * (2 + 2);
// The dial's side, in widths of the letter "M".
constexpr int kDialSideLetters = 12;

} // namespace

CElevMinDlg::CElevMinDlg(Ui& ui, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("CElevMinDlg", kTitle));

    field_ = new CFieldWnd(this);
    field_->setObjectName(QStringLiteral("elevation"));
    field_->SetUi(ui);
    field_->SetField(std::make_unique<CFieldElev>());
    const QFontMetrics metrics = field_->fontMetrics();
    const std::string& layoutText = field_->Field()->Template();
    // The field is exactly as wide as its template text plus kFieldInsets, which is 8 pixels for
    // the 2-pixel text box and 2-pixel grid insets on both sides; a template 40 pixels wide gives
    // 48 pixels.
    field_->setFixedSize(metrics.horizontalAdvance(QString::fromLatin1(
                             layoutText.data(), static_cast<qsizetype>(layoutText.size()))) +
                             kFieldInsets,
                         metrics.height() + kFieldInsets);
    connect(field_, &CFieldWnd::Notified, this, &CElevMinDlg::OnFieldNotified);

    dial_ = new CElevationDialWnd(this);
    // Twelve widths of "M": with an "M" 9 pixels wide, the dial is a 108-pixel square.
    const int dialSide = kDialSideLetters * metrics.horizontalAdvance(QLatin1Char('M'));
    dial_->setFixedSize(dialSide, dialSide);

    auto* prompt = new QLabel(QCoreApplication::translate("CElevMinDlg", kPrompt), this);
    prompt->setBuddy(field_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CElevMinDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CElevMinDlg::reject);

    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->addWidget(prompt);
    fieldColumn->addWidget(field_);
    fieldColumn->addStretch();
    auto* row = new QHBoxLayout;
    row->addLayout(fieldColumn);
    row->addWidget(dial_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CElevMinDlg::showEvent(QShowEvent* event)
{
    // Loading waits for the first show because `elevation` is set after construction; later shows
    // keep what the user typed.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CElevMinDlg::OnInitDialog()
{
    SetFieldValue(*field_, elevation);
    dial_->SetElevation(elevation);
    field_->setFocus();
}

void CElevMinDlg::OnFieldNotified(int code)
{
    // Focus and click notifications leave the dial alone, and the field sends kFieldChanged only
    // for values in range, so the dial never shows a refused value.
    if (code != kFieldChanged)
        return;
    elevation = GetFieldValue(*field_);
    dial_->SetElevation(elevation);
}

void CElevMinDlg::accept()
{
    // FieldsInRange first ends every field's entry, then refuses an out-of-range field (focus,
    // beep, range hint) and the dialog stays open.
    if (!FieldsInRange(*this))
        return;
    elevation = GetFieldValue(*field_);
    QDialog::accept();
}

bool EditElevMin(CZeltDoc& doc, QWidget* parent)
{
    CElevMinDlg dialog(doc.GetUi(), parent);
    // The engine's mask comes in tenths and is converted to the degrees that the field and dial
    // use.
    dialog.elevation = doc.Engine().ElevMinTenths() * kDegreesPerTenth;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only OK reaches the document; Cancel returns false and leaves it untouched.
    doc.OnElevMinConfirmed(dialog.elevation);
    return true;
}
