#include "platform/ViewFonts.h"

namespace
{

constexpr double kPointsPerInch = 72.0;
constexpr double kNormalPoints = 8.0;
constexpr double kBoldPoints = 10.0;

// Present on every Debian desktop (fonts-dejavu-core); elsewhere the style hint picks the system's
// own sans-serif face.
constexpr const char* kFamily = "DejaVu Sans";

} // namespace

double ViewFontEmHeight(ViewFontKind kind)
{
    const double points = kind == ViewFontKind::kBold ? kBoldPoints : kNormalPoints;
    return points * kLogicalUnitsPerInch / kPointsPerInch;
}

QFont MakeViewFont(ViewFontKind kind, int pixelSize)
{
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(kind == ViewFontKind::kBold ? QFont::DemiBold : QFont::Normal);
    return font;
}
