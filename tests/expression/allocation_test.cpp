// Evaluate runs inside the plotter's and the numerical commands' inner loops:
// a call must not touch the heap. Every operator new of this test program is
// counted.

#include "expression/evaluate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// GCC pairs the malloc of the replaced operator new with the free of the
// replaced operator delete once both are inlined and calls them mismatched.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(EvaluateAllocation, CallsDoNotAllocate) {
    expression::VariableTable table;
    table.set('a', 5);
    const char* formulas[] = {"3*x^3-2*x^2+x-7+sin(2*x)*cos(x/2)-sqrt(abs(x))", "-(-PI)*2.5E-3/(a-x)",
                              "1.2.3+1E-400+123456789012345678", "((((((1)))))", "a:b"};
    // The counter itself must see allocations, or the check below proves nothing.
    const long probe = g_allocations.load();
    // Called through a volatile pointer so that the compiler cannot drop it.
    void* (*volatile allocate)(std::size_t) = &::operator new;
    ::operator delete(allocate(16));
    ASSERT_EQ(g_allocations.load() - probe, 1);

    const long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) {
        table.set('x', i * 0.1);
        for (const char* f : formulas)
            expression::Evaluate(f, table);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}
