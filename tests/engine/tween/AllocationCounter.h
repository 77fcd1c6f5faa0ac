#pragma once

// Heap allocations made through operator new since the test program started (this test binary replaces the
// global operator new to count them).
long AllocationCount();
