// The quintic Hermite interpolation between two GLONASS nodes, written once over an ops policy:
// ScalarOps for one instant (GlonassHermite.cpp), or the SIMD policy of each target in KeplerOrbit.cpp,
// where V holds one instant per lane, each between nodes of its own.
//
// It has no include guard and includes nothing: the includer brings <array> first and includes it
// inside a namespace, as KeplerModel-inl.h is.

// Two nodes, each lane's own: the first node's time, the span to the second, and each node's
// position, velocity and acceleration by axis.
template <class V> struct HermiteNodes {
    V fromTime;
    V span;
    std::array<V, 3> fromPosition;
    std::array<V, 3> fromVelocity;
    std::array<V, 3> fromAcceleration;
    std::array<V, 3> toPosition;
    std::array<V, 3> toVelocity;
    std::array<V, 3> toAcceleration;
};

// c[0] + c[1] u + c[2] u^2 + ...
template <class Ops, std::size_t N, class V = typename Ops::V>
V Polynomial(const Ops& ops, V u, const std::array<double, N>& c)
{
    V sum = ops.Set(c[N - 1]);
    for (std::size_t i = N - 1; i-- > 0;)
        sum = ops.MulAdd(sum, u, ops.Set(c[i]));
    return sum;
}

// The state at `t` on the quintic polynomial through the nodes' positions, velocities and
// accelerations; the velocity is its rate.
template <class Ops, class V = typename Ops::V>
void HermiteState(const Ops& ops, const HermiteNodes<V>& n, V t, std::array<V, 3>& position,
                  std::array<V, 3>& velocity)
{
    const V h = n.span;
    const V perH = ops.Div(ops.Set(1.0), h);
    const V u = ops.Mul(ops.Sub(t, n.fromTime), perH);
    const V u2 = ops.Mul(u, u);
    const V u3 = ops.Mul(u2, u);
    const auto poly = [&](auto... c) { return Polynomial(ops, u, std::array<double, sizeof...(c)>{c...}); };
    // The quintic Hermite basis on [0, 1]: value, rate and second rate at the start (p, v, a) and at
    // the end (q, w, b), and their derivatives in u; the start's value weight p is 1 - q.
    const V q = ops.Mul(u3, poly(10.0, -15.0, 6.0));
    const V p = ops.Sub(ops.Set(1.0), q);
    const V v = ops.MulAdd(u3, poly(-6.0, 8.0, -3.0), u);
    const V a = ops.Mul(u2, poly(0.5, -1.5, 1.5, -0.5));
    const V w = ops.Mul(u3, poly(-4.0, 7.0, -3.0));
    const V b = ops.Mul(u3, poly(0.5, -1.0, 0.5));
    const V dpPerH = ops.Mul(ops.Mul(u2, poly(-30.0, 60.0, -30.0)), perH);
    const V dv = ops.MulAdd(u2, poly(-18.0, 32.0, -15.0), ops.Set(1.0));
    const V da = ops.MulAdd(u2, poly(-4.5, 6.0, -2.5), u);
    const V dw = ops.Mul(u2, poly(-12.0, 28.0, -15.0));
    const V db = ops.Mul(u2, poly(1.5, -4.0, 2.5));
    const V hh = ops.Mul(h, h);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const V x0 = n.fromPosition[axis];
        const V v0 = n.fromVelocity[axis];
        const V a0 = n.fromAcceleration[axis];
        const V x1 = n.toPosition[axis];
        const V v1 = n.toVelocity[axis];
        const V a1 = n.toAcceleration[axis];
        const V values = ops.MulAdd(p, x0, ops.Mul(q, x1));
        const V rates = ops.MulAdd(v, v0, ops.Mul(w, v1));
        const V accelerations = ops.MulAdd(a, a0, ops.Mul(b, a1));
        position[axis] = ops.MulAdd(hh, accelerations, ops.MulAdd(h, rates, values));
        const V rateTerms = ops.MulAdd(dv, v0, ops.Mul(dw, v1));
        const V accelerationTerms = ops.MulAdd(da, a0, ops.Mul(db, a1));
        velocity[axis] = ops.MulAdd(h, accelerationTerms, ops.MulAdd(dpPerH, ops.Sub(x0, x1), rateTerms));
    }
}
