#include "engine/GlonassHermite.h"

#include "engine/GlonassStateIntegrator.h"

GlonassHermiteNode MakeGlonassHermiteNode(double t, const SatelliteState& state,
                                          const std::array<double, 3>& extraAcceleration)
{
    return {t, state, GlonassAcceleration(state, extraAcceleration)};
}

SatelliteState GlonassHermiteState(const GlonassHermiteNode& from, const GlonassHermiteNode& to, double t)
{
    const double h = to.t - from.t;
    const double u = (t - from.t) / h;
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double u4 = u3 * u;
    const double u5 = u4 * u;
    // The quintic Hermite basis on [0, 1]: value, rate and second rate at the start (p, v, a) and at
    // the end (q, w, b), with their derivatives in u; the end's value
    // weight q has the rate -dp.
    const double p = 1 - 10 * u3 + 15 * u4 - 6 * u5;
    const double v = u - 6 * u3 + 8 * u4 - 3 * u5;
    const double a = 0.5 * u2 - 1.5 * u3 + 1.5 * u4 - 0.5 * u5;
    const double q = 10 * u3 - 15 * u4 + 6 * u5;
    const double w = -4 * u3 + 7 * u4 - 3 * u5;
    const double b = 0.5 * u3 - u4 + 0.5 * u5;
    const double dp = -30 * u2 + 60 * u3 - 30 * u4;
    const double dv = 1 - 18 * u2 + 32 * u3 - 15 * u4;
    const double da = u - 4.5 * u2 + 6 * u3 - 2.5 * u4;
    const double dw = -12 * u2 + 28 * u3 - 15 * u4;
    const double db = 1.5 * u2 - 4 * u3 + 2.5 * u4;
    const double hh = h * h;
    const auto axis = [&](double x0, double v0, double a0, double x1, double v1, double a1, double& x,
                          double& vx) {
        x = p * x0 + q * x1 + h * (v * v0 + w * v1) + hh * (a * a0 + b * a1);
        vx = dp * (x0 - x1) / h + dv * v0 + dw * v1 + h * (da * a0 + db * a1);
    };
    const SatelliteState& s0 = from.state;
    const SatelliteState& s1 = to.state;
    SatelliteState s;
    axis(s0.x, s0.vx, from.acceleration[0], s1.x, s1.vx, to.acceleration[0], s.x, s.vx);
    axis(s0.y, s0.vy, from.acceleration[1], s1.y, s1.vy, to.acceleration[1], s.y, s.vy);
    axis(s0.z, s0.vz, from.acceleration[2], s1.z, s1.vz, to.acceleration[2], s.z, s.vz);
    return s;
}
