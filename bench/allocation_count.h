#pragma once

// Counts the program's allocations through operator new and Box2D's b2Alloc_Default (the
// benchmarks' own replacements), so that a benchmark can show how many a frame makes.
namespace bench_alloc {

long allocations();

}  // namespace bench_alloc
