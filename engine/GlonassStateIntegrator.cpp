#include "engine/GlonassStateIntegrator.h"

#include "engine/GlonassConstants.h"

#include <cmath>

namespace
{

constexpr double kJ2Factor = 1.5 * kGlonassJ2 * kGlonassGm * kGlonassEarthRadius * kGlonassEarthRadius;

} // namespace

std::array<double, 3> GlonassAcceleration(const SatelliteState& s, const std::array<double, 3>& extra)
{
    const double r2 = s.x * s.x + s.y * s.y + s.z * s.z;
    const double r = std::sqrt(r2);
    const double central = kGlonassGm / (r2 * r);
    const double j2 = kJ2Factor / (r2 * r2 * r);
    const double zTerm = 5 * s.z * s.z / r2;
    const double w = kGlonassEarthRate;
    // Equatorial and polar terms of the acceleration, with the rotating frame's on the equator.
    const double equatorial = -central - j2 * (1 - zTerm) + w * w;
    const double polar = -central - j2 * (3 - zTerm);
    return {equatorial * s.x + 2 * w * s.vy + extra[0], equatorial * s.y - 2 * w * s.vx + extra[1],
            polar * s.z + extra[2]};
}

GlonassStateIntegrator::GlonassStateIntegrator(const SatelliteState& atEpoch,
                                               const std::array<double, 3>& extraAcceleration, double step)
    : epochState_{atEpoch.x, atEpoch.y, atEpoch.z, atEpoch.vx, atEpoch.vy, atEpoch.vz},
      extra_(extraAcceleration), step_(step), gridState_(epochState_)
{
}

SatelliteState GlonassStateIntegrator::StateAt(double dt)
{
    const auto target = static_cast<long>(dt / step_); // toward zero
    const bool onTheWay = gridSteps_ >= 0 ? target >= gridSteps_ : target <= gridSteps_;
    if (!onTheWay) {
        gridSteps_ = 0;
        gridState_ = epochState_;
    }
    const double step = target >= 0 ? step_ : -step_;
    while (gridSteps_ != target) {
        gridState_ = Step(gridState_, step);
        gridSteps_ += target >= 0 ? 1 : -1;
    }
    const double rest = dt - static_cast<double>(target) * step_;
    const Vector s = rest == 0 ? gridState_ : Step(gridState_, rest);
    return {s[0], s[1], s[2], s[3], s[4], s[5]};
}

GlonassStateIntegrator::Vector GlonassStateIntegrator::Rates(const Vector& s) const
{
    const std::array<double, 3> a = GlonassAcceleration({s[0], s[1], s[2], s[3], s[4], s[5]}, extra_);
    return {s[3], s[4], s[5], a[0], a[1], a[2]};
}

GlonassStateIntegrator::Vector GlonassStateIntegrator::Step(const Vector& s, double h) const
{
    const auto along = [&s](const Vector& rate, double f) {
        Vector v;
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = s[i] + rate[i] * f;
        return v;
    };
    const Vector k1 = Rates(s);
    const Vector k2 = Rates(along(k1, h / 2));
    const Vector k3 = Rates(along(k2, h / 2));
    const Vector k4 = Rates(along(k3, h));
    Vector next;
    for (std::size_t i = 0; i < next.size(); ++i)
        next[i] = s[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    return next;
}
