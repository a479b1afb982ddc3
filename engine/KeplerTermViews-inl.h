// How the Keplerian model of KeplerModel-inl.h reads a record's terms, included before it in the same
// namespace: one record's terms broadcast to every lane, or each lane's own record. The properties
// that choose a branch come from one record, which every lane shares.
//
// It has no include guard and includes nothing: the includer brings KeplerOrbit.h and <cstdint> first.

// One record for every instant.
template <class Ops> class OneRecord
{
  public:
    OneRecord(const Ops& ops, const KeplerTerms& terms) : ops_(&ops), terms_(&terms) {}

    const KeplerTerms& Branches() const { return *terms_; }

    template <double KeplerTerms::*Field> typename Ops::V Get() const { return ops_->Set(terms_->*Field); }

  private:
    const Ops* ops_;
    const KeplerTerms* terms_;
};

// Each instant's own record, records[index[i]] for the instant of lane i, each term gathered from the
// records at once.
template <class Ops> class LaneRecords
{
  public:
    LaneRecords(const Ops& ops, const KeplerTerms& branches, const KeplerTerms* records,
                const std::int64_t* index)
        : ops_(&ops), branches_(&branches), records_(records),
          index_(ops.template RecordIndex<KeplerTerms>(index))
    {
    }

    const KeplerTerms& Branches() const { return *branches_; }

    template <double KeplerTerms::*Field> typename Ops::V Get() const
    {
        return ops_->Term(records_, Field, index_);
    }

  private:
    const Ops* ops_;
    const KeplerTerms* branches_;
    const KeplerTerms* records_;
    typename Ops::Index index_;
};

// The term `Field` of the instants' records, one per lane.
template <double KeplerTerms::*Field, class Terms> auto Term(const Terms& k)
{
    return k.template Get<Field>();
}
