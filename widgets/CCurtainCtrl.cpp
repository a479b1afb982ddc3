#include "widgets/CCurtainCtrl.h"

#include "engine/CArchive.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

CCurtainCtrl::CCurtainCtrl(QWidget* parent) : QWidget(parent) {}

QByteArray CCurtainCtrl::CurtainBytes() const
{
    CArchive archive = CArchive::Storing();
    CObstructionArray copy = curtain_;
    copy.Serialize(archive);
    const std::vector<std::uint8_t>& bytes = archive.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

bool CCurtainCtrl::SetCurtainBytes(const QByteArray& bytes)
{
    CArchive archive = CArchive::Loading(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    if (!curtain_.Serialize(archive))
        return false;
    undo_.clear();
    update();
    return true;
}

void CCurtainCtrl::SetElevationLimit(int tenths)
{
    curtain_.elevLowTenths = tenths;
    update();
}

QSize CCurtainCtrl::sizeHint() const
{
    return {480, 200};
}

QSize CCurtainCtrl::minimumSizeHint() const
{
    return {240, 100};
}

void CCurtainCtrl::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

void CCurtainCtrl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
}

void CCurtainCtrl::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
}

void CCurtainCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
}

void CCurtainCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void CCurtainCtrl::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}
