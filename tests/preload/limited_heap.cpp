// A machine with less memory, for the tests of running out of it: preloaded into a program
// (LD_PRELOAD), it takes over the C++ allocation functions and refuses, with std::bad_alloc as
// the system's allocator would, every request that would take the bytes held through them
// past KARVONEL_TEST_HEAP_LIMIT. With KARVONEL_TEST_HEAP_PEAK naming a file it refuses nothing
// and writes there, at the end, the most that was ever held, so a test can set a limit just
// below what a run needs. It is no part of any program: only the tests build and preload it.
// (A real limit on the address space cannot be used under AddressSanitizer, whose shadow
// memory alone is far larger than any limit a test would set.)
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_held{0};
std::atomic<size_t> g_peak{0};

// The limit, read once; 0: none.
size_t Limit() {
    static const size_t limit = [] {
        const char* text = std::getenv("KARVONEL_TEST_HEAP_LIMIT");
        return text ? static_cast<size_t>(std::strtoull(text, nullptr, 10)) : size_t{0};
    }();
    return limit;
}

void* Take(size_t size, size_t alignment) {
    if (size == 0) size = 1;
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size);
    } else if (::posix_memalign(&block, alignment, size) != 0) {
        block = nullptr;
    }
    if (!block) return nullptr;
    const size_t got = ::malloc_usable_size(block);
    const size_t held = g_held.fetch_add(got) + got;
    if (Limit() != 0 && held > Limit()) {
        g_held.fetch_sub(got);
        std::free(block);
        return nullptr;
    }
    size_t peak = g_peak.load();
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    return block;
}

void Give(void* block) noexcept {
    if (!block) return;
    g_held.fetch_sub(::malloc_usable_size(block));
    std::free(block);
}

void* TakeOrThrow(size_t size, size_t alignment) {
    void* block = Take(size, alignment);
    if (!block) throw std::bad_alloc();
    return block;
}

// Writes the peak into the named file when the program ends.
struct PeakReport {
    ~PeakReport() {
        const char* path = std::getenv("KARVONEL_TEST_HEAP_PEAK");
        if (!path) return;
        char line[32];
        int length = std::snprintf(line, sizeof line, "%zu\n", g_peak.load());
        int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        if (::write(fd, line, static_cast<size_t>(length)) < 0) {
        }
        ::close(fd);
    }
} g_report;

}  // namespace

void* operator new(size_t size) { return TakeOrThrow(size, 0); }
void* operator new[](size_t size) { return TakeOrThrow(size, 0); }
void* operator new(size_t size, std::align_val_t a) {
    return TakeOrThrow(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a) {
    return TakeOrThrow(size, static_cast<size_t>(a));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Take(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Take(size, 0); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Take(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Take(size, static_cast<size_t>(a));
}
void operator delete(void* block) noexcept { Give(block); }
void operator delete[](void* block) noexcept { Give(block); }
void operator delete(void* block, size_t) noexcept { Give(block); }
void operator delete[](void* block, size_t) noexcept { Give(block); }
void operator delete(void* block, std::align_val_t) noexcept { Give(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Give(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { Give(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { Give(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Give(block); }
