#pragma once

#include <cstddef>
#include <cstdint>

// The engine chooses the SIMD target of its evaluation of many instants itself. The SIMD library's
// own chooser lives in its shared library, which times the processor's clock for its benchmarks as
// it is loaded: a cost every run of the program paid, the command line's most of all.

// The SIMD targets this processor and its system can run, as Highway's target bits (HWY_AVX2 and
// the like), the plain targets included.
std::int64_t ProcessorSimdTargets();

// Confines the engine to `targets`, so that they can be compared, or frees it with 0. False, with
// nothing changed, when the processor cannot run every one of them.
bool ConfineSimdTargets(std::int64_t targets);

// The target the engine evaluates on: the best one compiled in that it may run.
std::int64_t SimdTargetInUse();

// The index of that target in a table made by ZELT_SIMD_TABLE.
std::size_t SimdTableIndex();

// A table of FUNC's versions, one per target compiled in, laid out as Highway lays out its own so
// that its target index applies. The first entry is Highway's chooser there, which is not ours.
#define ZELT_SIMD_TABLE(FUNC)                                                                                \
    static decltype(&HWY_STATIC_DISPATCH(FUNC)) const FUNC##Table[HWY_MAX_DYNAMIC_TARGETS + 2] = {           \
        nullptr, HWY_CHOOSE_TARGET_LIST(FUNC), HWY_CHOOSE_FALLBACK(FUNC)}
