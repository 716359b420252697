#include "solitaire/search_support.hpp"

#include <bit>

namespace parlorix {

KeySet::KeySet(std::size_t expected)
{
    std::size_t cap = 1024;
    while (cap < expected * 2) {
        cap *= 2;
    }
    slots_.assign(cap, 0);
    shift_ = 64 - std::countr_zero(cap);
}

bool KeySet::insert(std::uint64_t key)
{
    if (key == 0) {
        const bool added = !hasZero_;
        hasZero_ = true;
        size_ += added ? 1 : 0;
        return added;
    }
    if ((size_ + 1) * 4 > slots_.size() * 3) {
        grow();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slot(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) {
            return false;
        }
        if (slots_[i] == 0) {
            slots_[i] = key;
            ++size_;
            return true;
        }
    }
}

bool KeySet::contains(std::uint64_t key) const
{
    if (key == 0) {
        return hasZero_;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slot(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) {
            return true;
        }
        if (slots_[i] == 0) {
            return false;
        }
    }
}

void KeySet::grow()
{
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(old.size() * 2, 0);
    --shift_;
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t key : old) {
        if (key == 0) {
            continue;
        }
        std::size_t i = slot(key);
        while (slots_[i] != 0) {
            i = (i + 1) & mask;
        }
        slots_[i] = key;
    }
}

void SolverHeap::push(long priority, int node)
{
    ++counter_;
    entries_.push_back(Entry{priority, counter_, node});
    std::size_t i = entries_.size() - 1;
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!before(entries_[i], entries_[parent])) {
            break;
        }
        std::swap(entries_[i], entries_[parent]);
        i = parent;
    }
}

std::optional<int> SolverHeap::pop()
{
    if (entries_.empty()) {
        return std::nullopt;
    }
    const int node = entries_[0].node;
    entries_[0] = entries_.back();
    entries_.pop_back();
    const std::size_t n = entries_.size();
    std::size_t i = 0;
    for (;;) {
        const std::size_t l = 2 * i + 1;
        const std::size_t r = l + 1;
        if (l >= n) {
            break;
        }
        std::size_t c = l;
        if (r < n && before(entries_[r], entries_[l])) {
            c = r;
        }
        if (!before(entries_[c], entries_[i])) {
            break;
        }
        std::swap(entries_[c], entries_[i]);
        i = c;
    }
    return node;
}

} // namespace parlorix
