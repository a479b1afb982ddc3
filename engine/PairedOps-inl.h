// Two vectors of an ops policy taken as one of twice the lanes. The evaluation of one vector is a long
// chain of dependent steps (the anomaly's Newton steps, the divisions and square roots of the line of
// sight) that leaves most of the processor waiting; two independent chains in the same instructions
// keep it busy. Each lane computes exactly what the inner policy computes.
//
// KeplerOrbit.cpp includes this text inside each SIMD target's namespace, whose instruction set the
// code must be compiled for; it has no include guard and includes nothing: the includer brings
// <cstdint> first.
template <class Ops> struct PairedOps {
    struct V {
        typename Ops::V lo;
        typename Ops::V hi;
    };
    struct M {
        typename Ops::M lo;
        typename Ops::M hi;
    };
    struct Index {
        typename Ops::Index lo;
        typename Ops::Index hi;
    };
    Ops ops;

    HWY_INLINE int Half() const { return ops.Lanes(); }
    HWY_INLINE int Lanes() const { return 2 * ops.Lanes(); }
    HWY_INLINE V Set(double x) const
    {
        const auto v = ops.Set(x);
        return {v, v};
    }
    HWY_INLINE V Load(const double* p) const { return {ops.Load(p), ops.Load(p + Half())}; }
    HWY_INLINE void Store(V v, double* p) const
    {
        ops.Store(v.lo, p);
        ops.Store(v.hi, p + Half());
    }
    template <class Record> HWY_INLINE Index RecordIndex(const std::int64_t* p) const
    {
        return {ops.template RecordIndex<Record>(p), ops.template RecordIndex<Record>(p + Half())};
    }
    template <class Record> HWY_INLINE V Term(const Record* records, double Record::*field, Index index) const
    {
        return {ops.Term(records, field, index.lo), ops.Term(records, field, index.hi)};
    }

    HWY_INLINE V Add(V a, V b) const { return {ops.Add(a.lo, b.lo), ops.Add(a.hi, b.hi)}; }
    HWY_INLINE V Sub(V a, V b) const { return {ops.Sub(a.lo, b.lo), ops.Sub(a.hi, b.hi)}; }
    HWY_INLINE V Mul(V a, V b) const { return {ops.Mul(a.lo, b.lo), ops.Mul(a.hi, b.hi)}; }
    HWY_INLINE V Div(V a, V b) const { return {ops.Div(a.lo, b.lo), ops.Div(a.hi, b.hi)}; }
    HWY_INLINE V MulAdd(V a, V b, V c) const
    {
        return {ops.MulAdd(a.lo, b.lo, c.lo), ops.MulAdd(a.hi, b.hi, c.hi)};
    }
    HWY_INLINE V MulSub(V a, V b, V c) const
    {
        return {ops.MulSub(a.lo, b.lo, c.lo), ops.MulSub(a.hi, b.hi, c.hi)};
    }
    HWY_INLINE V NegMulAdd(V a, V b, V c) const
    {
        return {ops.NegMulAdd(a.lo, b.lo, c.lo), ops.NegMulAdd(a.hi, b.hi, c.hi)};
    }

    HWY_INLINE V Sqrt(V a) const { return {ops.Sqrt(a.lo), ops.Sqrt(a.hi)}; }
    HWY_INLINE V Trunc(V a) const { return {ops.Trunc(a.lo), ops.Trunc(a.hi)}; }
    HWY_INLINE V Round(V a) const { return {ops.Round(a.lo), ops.Round(a.hi)}; }
    HWY_INLINE V Floor(V a) const { return {ops.Floor(a.lo), ops.Floor(a.hi)}; }
    HWY_INLINE V Abs(V a) const { return {ops.Abs(a.lo), ops.Abs(a.hi)}; }

    HWY_INLINE M Lt(V a, V b) const { return {ops.Lt(a.lo, b.lo), ops.Lt(a.hi, b.hi)}; }
    HWY_INLINE M Eq(V a, V b) const { return {ops.Eq(a.lo, b.lo), ops.Eq(a.hi, b.hi)}; }
    HWY_INLINE bool AllEqual(V a, V b) const { return ops.AllEqual(a.lo, b.lo) && ops.AllEqual(a.hi, b.hi); }
    HWY_INLINE V IfThenElse(M m, V yes, V no) const
    {
        return {ops.IfThenElse(m.lo, yes.lo, no.lo), ops.IfThenElse(m.hi, yes.hi, no.hi)};
    }
};
