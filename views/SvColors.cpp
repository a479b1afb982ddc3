#include "views/SvColors.h"

#include "document/SatelliteLabel.h"
#include "engine/PredictionEngine.h"

const std::array<Color, 8> SvColors = {
    Rgb(0, 0, 0),     // black
    Rgb(0, 0, 128),   // navy
    Rgb(0, 128, 0),   // green
    Rgb(192, 0, 0),   // red
    Rgb(128, 0, 128), // purple
    Rgb(128, 0, 0),   // maroon
    Rgb(128, 128, 0), // olive
    Rgb(0, 0, 255),   // blue
};

namespace
{

// The Okabe-Ito palette, told apart with each kind of colour blindness; its yellow and sky blue
// are left out, too pale for text on white paper.
constexpr std::array<Color, kGnssSystemCount> kSystemColors = {
    Rgb(0, 114, 178),   // GPS: blue
    Rgb(213, 94, 0),    // GLONASS: vermillion
    Rgb(0, 158, 115),   // Galileo: bluish green
    Rgb(204, 121, 167), // BeiDou: reddish purple
    Rgb(230, 159, 0),   // QZSS: orange
    Rgb(0, 0, 0),       // NavIC: black
};

} // namespace

Color SvColor(int prn)
{
    const int count = static_cast<int>(SvColors.size());
    return SvColors[static_cast<std::size_t>(((prn - 1) % count + count) % count)];
}

int HealthyPenWidth(const ViewMetrics& m)
{
    return m.boldCharHeight / 8;
}

Pen SvPen(int prn, int health, const ViewMetrics& m)
{
    return Pen{PenStyle::kSolid, health == 0 ? HealthyPenWidth(m) : 0, SvColor(prn)};
}

Color SystemColor(GnssSystem system)
{
    return kSystemColors[static_cast<std::size_t>(system)];
}

Color SvColor(const PredictionEngine& engine, int sv)
{
    return ShowsOtherSystems(engine) ? SystemColor(CatalogueSystem(sv)) : SvColor(sv + 1);
}

Pen SvPen(const PredictionEngine& engine, int sv, const ViewMetrics& m)
{
    Pen pen = SvPen(sv + 1, static_cast<int>(engine.SatelliteHealth(sv)), m);
    pen.color = SvColor(engine, sv);
    return pen;
}
