#pragma once

// Counts the program's allocations through operator new (the benchmarks' own replacement), so
// that a benchmark can show how many a frame makes.
namespace bench_alloc {

long allocations();

}  // namespace bench_alloc
