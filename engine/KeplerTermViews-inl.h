// How the Keplerian model of KeplerModel-inl.h reads a record's terms, included before it in the same
// namespace: one record's terms broadcast to every lane, or each lane's own record. The properties
// that choose a branch come from one record, which every lane shares.
//
// It has no include guard and includes nothing: the includer brings KeplerOrbit.h and KeplerTermRows.h
// first.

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

// Each instant's own record, from its column of gathered rows: the vector from `column` on.
template <class Ops> class LaneRecords
{
  public:
    LaneRecords(const Ops& ops, const KeplerTerms& branches, const KeplerTermRows& rows, int column)
        : ops_(&ops), branches_(&branches), rows_(&rows), column_(column)
    {
    }

    const KeplerTerms& Branches() const { return *branches_; }

    template <double KeplerTerms::*Field> typename Ops::V Get() const
    {
        constexpr std::size_t kRow = KeplerTermRows::RowOf<Field>();
        static_assert(kRow < KeplerTermRows::kFields.size(), "a term the model reads is not gathered");
        return ops_->Load(rows_->rows[kRow].data() + column_);
    }

  private:
    const Ops* ops_;
    const KeplerTerms* branches_;
    const KeplerTermRows* rows_;
    int column_;
};

// The term `Field` of the instants' records, one per lane.
template <double KeplerTerms::*Field, class Terms> auto Term(const Terms& k)
{
    return k.template Get<Field>();
}
