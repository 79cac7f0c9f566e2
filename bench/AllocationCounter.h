#pragma once
// Counts every global operator new of the program (calls and bytes), so a benchmark or a test
// can read how much a stretch of code allocated:
//
//     #include "bench/AllocationCounter.h"   // in exactly one .cpp of the program
//     AllocationCounter::Mark();
//     RunFrame();
//     state.counters["allocs"] = AllocationCounter::Allocations();
//
// Including it replaces the global operators for the whole program, which is why it goes in
// one translation unit of a benchmark (or a test program) and never into a library.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace AllocationCounter {

inline std::atomic<uint64_t> g_allocations{0};
inline std::atomic<uint64_t> g_bytes{0};
// The calling thread's own, so a frame's figure leaves out what worker threads did meanwhile.
inline thread_local uint64_t t_allocations = 0;
inline uint64_t g_markAllocations = 0;
inline uint64_t g_markBytes = 0;

inline void Mark() {
    g_markAllocations = g_allocations.load(std::memory_order_relaxed);
    g_markBytes = g_bytes.load(std::memory_order_relaxed);
}
// Since the last Mark().
inline uint64_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed) - g_markAllocations;
}
inline uint64_t Bytes() {
    return g_bytes.load(std::memory_order_relaxed) - g_markBytes;
}
// Since the program started.
inline uint64_t TotalAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
// Made by the calling thread since it started.
inline uint64_t ThreadAllocations() {
    return t_allocations;
}

inline void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    g_bytes.fetch_add(size, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

inline void* AllocateAligned(std::size_t size, std::size_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    g_bytes.fetch_add(size, std::memory_order_relaxed);
    if (align < sizeof(void*)) align = sizeof(void*);
    std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded ? rounded : align);
}

}  // namespace AllocationCounter

// The replacements are malloc/free on both sides; gcc cannot see that through new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = AllocationCounter::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = AllocationCounter::Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocationCounter::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocationCounter::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocationCounter::AllocateAligned(size, std::size_t(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocationCounter::AllocateAligned(size, std::size_t(align))) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
