#pragma once

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

// Watches the processor's floating-point status from construction on: seen() tells whether any
// arithmetic since then read a subnormal operand or produced a result too small to be normal. Where the
// status is not readable (not x86), the test that uses it is skipped.
class SubnormalOperands
{
public:
    SubnormalOperands()
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(_mm_getcsr() & ~unsigned(flags));
#else
        GTEST_SKIP() << "the floating-point status is read on x86 only";
#endif
    }

    bool seen() const
    {
#if defined(__x86_64__) || defined(__i386__)
        return (_mm_getcsr() & unsigned(flags)) != 0;
#else
        return false;
#endif
    }

private:
    static constexpr unsigned denormalOperand = 1u << 1, underflow = 1u << 4;
    static constexpr unsigned flags = denormalOperand | underflow;
};
