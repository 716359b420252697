/*
 * Implements the two containers the searches rest on: a hash set of position keys and a queue of
 * nodes by priority. The set keeps a power-of-two table with free slots, which is what ends its
 * probing loops. The queue keeps one list per priority and an index below which the lists are
 * empty, so push must lower that index and pop may raise it.
 */
#include "solitaire/search_support.hpp"

#include <algorithm>
#include <bit>

namespace parlorix {

KeySet::KeySet(std::size_t expected)
{
    std::size_t cap = 1024;
    while (cap < expected * 2) {
        cap *= 2;
    }
    // The shift leaves as many top bits of the product as the table has index bits: 1024 slots
    // give 64 - 10 = 54.
    slots_ = ZeroedWords(cap);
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
    // At most three quarters full: 1024 slots hold 768 keys, and the next insert doubles the table
    // first.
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
    const ZeroedWords old = std::move(slots_);
    slots_ = ZeroedWords(old.size() * 2);
    // One more index bit for the doubled table; slot() must see it before the keys are placed
    // again.
    --shift_;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < old.size(); ++k) {
        const std::uint64_t key = old[k];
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
    if (queues_.empty()) {
        base_ = priority;
        lowest_ = 0;
    }
    if (priority < base_) {
        const auto grow = static_cast<std::size_t>(base_ - priority);
        queues_.insert(queues_.begin(), grow, Queue{});
        base_ = priority;
        // The old lists moved up by grow. With base_ 20, a push of 17 puts three lists in front,
        // and lowest_ 2 becomes 5 before the new entry makes it 0.
        lowest_ += grow;
    }
    const auto index = static_cast<std::size_t>(priority - base_);
    if (index >= queues_.size()) {
        queues_.resize(index + 1);
    }
    queues_[index].nodes.push_back(node);
    lowest_ = std::min(lowest_, index);
    ++size_;
}

std::optional<int> SolverHeap::pop()
{
    if (size_ == 0) {
        return std::nullopt;
    }
    // Ends inside the vector because size_ > 0 means some list still holds a node.
    while (queues_[lowest_].head == queues_[lowest_].nodes.size()) {
        ++lowest_;
    }
    Queue& q = queues_[lowest_];
    const int node = q.nodes[q.head++];
    if (q.head == q.nodes.size()) {
        q.nodes.clear();
        q.head = 0;
    }
    --size_;
    return node;
}

std::size_t SolverHeap::capacityBytes() const
{
    std::size_t bytes = queues_.capacity() * sizeof(Queue);
    for (const Queue& q : queues_) {
        bytes += q.nodes.capacity() * sizeof(int);
    }
    return bytes;
}

} // namespace parlorix
