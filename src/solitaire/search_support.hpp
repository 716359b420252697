#pragma once

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>
#include <cstdint>
#include <optional>
#include <vector>

namespace parlorix {

// 64-bit FNV-1a over whole 64-bit inputs, the mixing every position key is built from.
inline constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
inline constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;
constexpr std::uint64_t fnvMix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * kFnvPrime;
}

// What a search ended with. The plan is set only when solved.
enum class SolveStatus { solved, budgetExhausted, exhausted, cancelled };

template <typename Move>
struct SolveOutcome {
    SolveStatus status = SolveStatus::exhausted;
    std::vector<Move> plan;
    long expansions = 0;
    // The memory the search's own structures held at the end (visited keys, nodes, heap, stack).
    std::size_t memoryBytes = 0;

    bool solved() const { return status == SolveStatus::solved; }
    std::optional<std::vector<Move>> planOrNone() const
    {
        if (status == SolveStatus::solved) {
            return plan;
        }
        return std::nullopt;
    }
};

// A stop request shared with a search running on another thread. Searches look at it every
// few hundred expansions, so a cancelled hint frees its thread quickly.
using StopFlag = std::atomic<bool>;
inline bool stopRequested(const StopFlag* stop)
{
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// Zero-filled 64-bit words straight from the allocator. calloc hands a large block over as
// fresh pages that are zero already, so a big table needs no clearing pass and the pages a
// search never touches cost nothing.
class ZeroedWords {
public:
    ZeroedWords() = default;
    explicit ZeroedWords(std::size_t n)
        : data_(static_cast<std::uint64_t*>(std::calloc(n, sizeof(std::uint64_t)))), size_(n)
    {
        if (data_ == nullptr && n > 0) {
            throw std::bad_alloc();
        }
    }
    ~ZeroedWords() { std::free(data_); }
    ZeroedWords(ZeroedWords&& o) noexcept : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}
    ZeroedWords& operator=(ZeroedWords&& o) noexcept
    {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        return *this;
    }
    ZeroedWords(const ZeroedWords&) = delete;
    ZeroedWords& operator=(const ZeroedWords&) = delete;

    std::uint64_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::uint64_t& operator[](std::size_t i) const { return data_[i]; }

private:
    std::uint64_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// A set of 64-bit keys in one flat open-addressed table (linear probing). The keys are already
// well mixed hashes, so a multiplicative spread is enough. Zero marks a free slot; the key 0
// itself is remembered apart.
class KeySet {
public:
    explicit KeySet(std::size_t expected = 1024);

    // Adds the key; false when it was there already.
    bool insert(std::uint64_t key);
    bool contains(std::uint64_t key) const;
    // Starts loading the slot a later insert or lookup of the key reads first. A search works
    // out the keys of all children of a node, prefetches them, and only then inserts them in
    // order: the cache misses of a large set overlap instead of coming one after another.
    void prefetch(std::uint64_t key) const { __builtin_prefetch(slots_.data() + slot(key)); }
    std::size_t size() const { return size_; }
    std::size_t capacityBytes() const { return slots_.size() * sizeof(std::uint64_t); }

private:
    void grow();
    std::size_t slot(std::uint64_t key) const
    {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    ZeroedWords slots_;
    std::size_t size_ = 0;
    int shift_ = 54;
    bool hasZero_ = false;
};

// The open list of a best-first search: lower priority first, and among equal priorities the
// entry pushed first. The priorities are small integers from a narrow window (an estimate times
// a weight plus a depth), so the list is one first-in-first-out queue per priority value: a push
// and a pop cost the same whatever the list holds, where a binary heap pays a logarithm of
// cache misses for each.
class SolverHeap {
public:
    void push(long priority, int node);
    std::optional<int> pop();
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void reserve(std::size_t) {}
    std::size_t capacityBytes() const;

private:
    struct Queue {
        std::vector<int> nodes;
        std::size_t head = 0; // nodes before head were popped already
    };
    std::vector<Queue> queues_; // queues_[i] holds priority base_ + i
    long base_ = 0;
    std::size_t lowest_ = 0; // every queue below this index is empty
    std::size_t size_ = 0;
};

// The next node a best-first search expands, counting the expansion; none once the heap is
// empty, the budget is spent or a stop was requested, with the outcome's status set to say which.
template <typename Move>
std::optional<int> nextExpansion(SolverHeap& heap, int budget, const StopFlag* stop, SolveOutcome<Move>& outcome)
{
    const auto popped = heap.pop();
    if (!popped) {
        outcome.status = SolveStatus::exhausted;
        return std::nullopt;
    }
    ++outcome.expansions;
    if (outcome.expansions > budget) {
        outcome.status = SolveStatus::budgetExhausted;
        return std::nullopt;
    }
    if ((outcome.expansions & 255) == 0 && stopRequested(stop)) {
        outcome.status = SolveStatus::cancelled;
        return std::nullopt;
    }
    return popped;
}

// Sorts a handful of values in place (the column hashes of a position key): an insertion sort,
// which for ten values or fewer beats the general sort's set-up.
template <typename T, std::size_t N>
void sortSmall(std::array<T, N>& a)
{
    for (std::size_t i = 1; i < N; ++i) {
        const T v = a[i];
        std::size_t j = i;
        for (; j > 0 && v < a[j - 1]; --j) {
            a[j] = a[j - 1];
        }
        a[j] = v;
    }
}

// Reduces any index into a table of the given size, negative indices wrapped into range.
inline std::size_t wrapIndex(std::int64_t index, std::size_t size)
{
    const auto n = static_cast<std::int64_t>(size);
    std::int64_t p = index % n;
    if (p < 0) {
        p += n;
    }
    return static_cast<std::size_t>(p);
}

} // namespace parlorix
