#include "engine/SimdDispatch.h"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/SimdDispatch.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <initializer_list>

#if HWY_ARCH_X86 && (HWY_COMPILER_GCC || HWY_COMPILER_CLANG)
#include <cpuid.h>
#endif

HWY_BEFORE_NAMESPACE();
namespace zelt::HWY_NAMESPACE
{
std::int64_t CompiledTarget()
{
    return HWY_TARGET;
}
} // namespace zelt::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace zelt
{
ZELT_SIMD_TABLE(CompiledTarget);
} // namespace zelt

namespace
{

#if HWY_ARCH_X86 && (HWY_COMPILER_GCC || HWY_COMPILER_CLANG)

struct CpuidRegisters {
    unsigned a = 0, b = 0, c = 0, d = 0;
};

CpuidRegisters Cpuid(unsigned leaf)
{
    CpuidRegisters r;
    if (static_cast<unsigned>(__get_cpuid_max(leaf & 0x80000000U, nullptr)) >= leaf)
        __cpuid_count(leaf, 0, r.a, r.b, r.c, r.d);
    return r;
}

bool HasBits(unsigned reg, std::initializer_list<int> bits)
{
    return std::all_of(bits.begin(), bits.end(), [reg](int bit) { return (reg >> bit & 1U) != 0; });
}

// The register state the system saves on a switch of tasks: a register it does not save is not ours
// to use, whatever the processor has.
unsigned SavedRegisterState()
{
    unsigned low = 0;
    unsigned high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return low;
}

// What each x86 target needs of the processor and the system, as Highway's own detection asks it
// (the bits are those of the processor manuals' CPUID tables).
std::int64_t X86Targets()
{
    const CpuidRegisters basic = Cpuid(1);
    const CpuidRegisters extended = Cpuid(7);
    const CpuidRegisters amd = Cpuid(0x80000001U);
    // sse3, ssse3
    const bool ssse3 = HasBits(basic.c, {0, 9});
    // sse4.1, sse4.2, pclmul, aes
    const bool sse4 = ssse3 && HasBits(basic.c, {19, 20, 1, 25});
    // osxsave, with the SSE and AVX state saved
    const bool wideSaved = HasBits(basic.c, {27}) && HasBits(SavedRegisterState(), {1, 2});
    // avx, fma, f16c; avx2, bmi, bmi2; lzcnt
    const bool avx2 = sse4 && wideSaved && HasBits(basic.c, {28, 12, 29}) && HasBits(extended.b, {5, 3, 8}) &&
                      HasBits(amd.c, {5});
    // avx512 f, dq, cd, bw, vl, with the mask and upper registers saved
    const bool avx3 =
        avx2 && HasBits(extended.b, {16, 17, 28, 30, 31}) && HasBits(SavedRegisterState(), {5, 6, 7});
    return (ssse3 ? HWY_SSSE3 : 0) | (sse4 ? HWY_SSE4 : 0) | (avx2 ? HWY_AVX2 : 0) | (avx3 ? HWY_AVX3 : 0);
}

#else

std::int64_t X86Targets()
{
    return 0;
}

#endif

struct Choice {
    Choice() { target.Update(ProcessorSimdTargets()); }
    hwy::ChosenTarget target;
};

Choice& TheChoice()
{
    static Choice choice;
    return choice;
}

} // namespace

std::int64_t ProcessorSimdTargets()
{
    // What the engine was compiled for runs wherever the engine runs.
    return HWY_SCALAR | HWY_EMU128 | HWY_ENABLED_BASELINE | X86Targets();
}

bool ConfineSimdTargets(std::int64_t targets)
{
    const std::int64_t processor = ProcessorSimdTargets();
    if ((targets & ~processor) != 0)
        return false;
    TheChoice().target.Update(targets == 0 ? processor : targets);
    return true;
}

std::int64_t SimdTargetInUse()
{
    return zelt::CompiledTargetTable[SimdTableIndex()]();
}

std::size_t SimdTableIndex()
{
    return TheChoice().target.GetIndex();
}

#endif
