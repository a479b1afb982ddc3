#include "widgets/CCurtainDlg.h"

#include "widgets/CCurtainCtrl.h"

CCurtainDlg::CCurtainDlg(Ui& ui, QWidget* parent) : QDialog(parent), ui_(ui), map_(new CCurtainCtrl(this)) {}

void CCurtainDlg::accept()
{
    QDialog::accept();
}

void CCurtainDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

void CCurtainDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
}
