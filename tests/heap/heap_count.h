#pragma once

// Counts the test program's heap allocations through operator new (this program's own
// replacement) and Box2D's through b2Alloc_Default (the same), for tests that a stretch of
// work allocates nothing. Under AddressSanitizer the sanitizer keeps its own operator new and
// nothing is counted (available() says so).
namespace heap_count {

bool available();
long allocations();

}  // namespace heap_count
