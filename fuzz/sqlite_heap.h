/** @file sqlite_heap.h SQLite's memory for a fuzz target: one arena, poisoned where nothing lives. */
#pragma once

#include <sanitizer/asan_interface.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quill::fuzz {

/**
 * SQLite makes thousands of small allocations for each file it opens, and the sanitizer's own
 * allocator (a stack trace and a quarantine for each) made them a third of an input's time. They
 * come from one arena instead, handed out in order and emptied whenever nothing in it is in use
 * (every connection closed: at the latest at the end of an input). What is not handed out stays
 * poisoned, so the sanitizer still stops at a read past a block or of a block already freed, as
 * with its own allocator, until the arena is emptied. One thread only: the targets write their
 * saves synchronously.
 */
// The heap's own code is not the fuzzer's concern: no coverage of it.
#define QUILL_HEAP_FN __attribute__((no_sanitize("coverage"))) static

class SqliteHeap {
  public:
    /** Before SQLite's first use (LLVMFuzzerInitialize). */
    QUILL_HEAP_FN void Install() {
        base_ = static_cast<unsigned char*>(std::aligned_alloc(kGap, kArena));
        sizes_ = static_cast<uint32_t*>(std::calloc(kArena / kGap, sizeof(uint32_t)));
        if (!base_ || !sizes_) return;  // SQLite keeps its own heap
        ASAN_POISON_MEMORY_REGION(base_, kArena);
        static const sqlite3_mem_methods methods = {Malloc,  Free, Realloc,  Size,
                                                    Roundup, Init, Shutdown, nullptr};
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    }

  private:
    static constexpr size_t kArena = size_t(64) << 20;
    static constexpr size_t kGap = 16;  // the alignment, and the poisoned gap after every block

    QUILL_HEAP_FN bool InArena(const void* p) {
        const auto* b = static_cast<const unsigned char*>(p);
        return b >= base_ && b < base_ + kArena;
    }
    QUILL_HEAP_FN size_t Rounded(int n) {
        return (static_cast<size_t>(std::max(n, 1)) + kGap - 1) & ~(kGap - 1);
    }
    // A block's size is kept beside the arena, so every byte around a block stays poisoned.
    QUILL_HEAP_FN uint32_t& SizeOf(const void* p) {
        return sizes_[static_cast<size_t>(static_cast<const unsigned char*>(p) - base_) / kGap];
    }

    QUILL_HEAP_FN void* Malloc(int n) {
        const size_t size = Rounded(n);
        if (used_ + size + kGap > kArena) {
            // A full arena (connections left open for long): the rest comes from the heap, with
            // its size in front.
            auto* block = static_cast<unsigned char*>(std::malloc(kGap + size));
            if (!block) return nullptr;
            *reinterpret_cast<size_t*>(block) = size;
            return block + kGap;
        }
        unsigned char* block = base_ + used_;
        used_ += size + kGap;
        ++live_;
        SizeOf(block) = static_cast<uint32_t>(size);
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        return block;
    }
    QUILL_HEAP_FN void Free(void* p) {
        if (!p) return;
        if (!InArena(p)) {
            std::free(static_cast<unsigned char*>(p) - kGap);
            return;
        }
        ASAN_POISON_MEMORY_REGION(p, SizeOf(p));
        if (--live_ == 0) used_ = 0;  // all of it poisoned again: start over
    }
    QUILL_HEAP_FN size_t BlockSize(void* p) {
        return InArena(p) ? SizeOf(p) : *reinterpret_cast<size_t*>(static_cast<unsigned char*>(p) - kGap);
    }
    QUILL_HEAP_FN void* Realloc(void* p, int n) {
        void* moved = Malloc(n);
        if (moved && p) {
            std::memcpy(moved, p, std::min(BlockSize(p), Rounded(n)));
            Free(p);
        }
        return moved;
    }
    QUILL_HEAP_FN int Size(void* p) { return p ? static_cast<int>(BlockSize(p)) : 0; }
    QUILL_HEAP_FN int Roundup(int n) { return static_cast<int>(Rounded(n)); }
    QUILL_HEAP_FN int Init(void*) { return SQLITE_OK; }
    QUILL_HEAP_FN void Shutdown(void*) {}

    static inline unsigned char* base_ = nullptr;
    static inline uint32_t* sizes_ = nullptr;
    static inline size_t used_ = 0;
    static inline size_t live_ = 0;
};

#undef QUILL_HEAP_FN

}  // namespace quill::fuzz
