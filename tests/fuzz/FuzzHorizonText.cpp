// Parses arbitrary bytes as a horizon text; a usable one must come back through the curtain and its
// written text as the same points at a tenth of a degree.
#include "engine/HorizonMask.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const HorizonParse parse = ParseHorizonText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parse.Ok()) {
        if (!parse.points.empty() || parse.line < 0)
            __builtin_trap();
        return 0;
    }
    for (std::size_t i = 0; i < parse.points.size(); ++i) {
        const HorizonPoint& p = parse.points[i];
        if (!(p.azimuthDeg >= 0 && p.azimuthDeg <= 360 && p.elevationDeg >= 0 && p.elevationDeg <= 90) ||
            (i > 0 && p.azimuthDeg < parse.points[i - 1].azimuthDeg))
            __builtin_trap();
    }
    CObstructionArray curtain;
    curtain.obstructions.push_back(HorizonObstruction(parse.points));
    const std::vector<HorizonPoint> horizon = CurtainHorizon(curtain);
    if (horizon.size() != parse.points.size())
        __builtin_trap();
    for (std::size_t i = 0; i < horizon.size(); ++i) {
        if (std::fabs(horizon[i].azimuthDeg - parse.points[i].azimuthDeg) > 0.05 + 1e-9 ||
            std::fabs(horizon[i].elevationDeg - parse.points[i].elevationDeg) > 0.05 + 1e-9)
            __builtin_trap();
    }
    const HorizonParse again = ParseHorizonText(HorizonText(horizon, curtain.elevLowTenths));
    if (!again.Ok() || again.points != horizon)
        __builtin_trap();
    return 0;
}
