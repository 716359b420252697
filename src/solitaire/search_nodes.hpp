#pragma once

#include "solitaire/search_support.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace parlorix {

// The node list of a best-first search. A node keeps only its parent, its depth and the moves
// that lead to it from its parent (in one shared arena): positions are not stored but rebuilt
// by replaying moves from the nearest ancestor whose position is still in a small cache of
// recently expanded nodes. Children are usually expanded soon after their parent, so a rebuild
// is most often a single move, and a search of a million nodes stays within a few tens of
// megabytes.
template <typename Game, typename Move>
class SearchNodes {
public:
    struct Node {
        std::int32_t parent;
        std::int32_t g;
        std::uint32_t movesBegin;
        std::uint32_t movesEnd;
    };

    // The cache's positions live in raw memory, filled only as nodes are cached (a slot is read
    // only after cacheNode_ names it): no search pays for clearing or touching all of it.
    static_assert(std::is_trivially_copyable_v<Game>);

    explicit SearchNodes(const Game& root, std::size_t expected)
        : root_(root), cacheNode_(kCacheSize, -1),
          cachePos_(static_cast<Game*>(std::malloc(kCacheSize * sizeof(Game))))
    {
        if (cachePos_ == nullptr) {
            throw std::bad_alloc();
        }
        nodes_.reserve(expected);
        moves_.reserve(expected + expected / 2);
    }
    ~SearchNodes() { std::free(cachePos_); }
    SearchNodes(const SearchNodes&) = delete;
    SearchNodes& operator=(const SearchNodes&) = delete;

    // Adds a node; the moves are added after it with addMove.
    int add(int parent, int g)
    {
        const auto begin = static_cast<std::uint32_t>(moves_.size());
        nodes_.push_back(Node{parent, g, begin, begin});
        return static_cast<int>(nodes_.size()) - 1;
    }
    void addMove(const Move& m)
    {
        moves_.push_back(m);
        nodes_.back().movesEnd = static_cast<std::uint32_t>(moves_.size());
    }
    void addMoves(const std::vector<Move>& ms)
    {
        for (const Move& m : ms) {
            addMove(m);
        }
    }
    const Node& node(int i) const { return nodes_[static_cast<std::size_t>(i)]; }
    std::size_t size() const { return nodes_.size(); }

    // The position of node i (valid until the next call).
    const Game& position(int i)
    {
        chain_.clear();
        int n = i;
        while (n > 0 && cacheNode_[slot(n)] != n) {
            chain_.push_back(n);
            n = nodes_[static_cast<std::size_t>(n)].parent;
        }
        work_ = n > 0 ? cachePos_[slot(n)] : root_;
        if (n == 0) {
            replay(0);
        }
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
            replay(*it);
        }
        cacheNode_[slot(i)] = i;
        std::memcpy(static_cast<void*>(cachePos_ + slot(i)), &work_, sizeof(Game));
        return work_;
    }

    // The moves from the root's position to node i, root's own moves first.
    std::vector<Move> path(int i) const
    {
        std::vector<int> chain;
        for (int n = i; n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent) {
            chain.push_back(n);
        }
        std::vector<Move> out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Node& nd = nodes_[static_cast<std::size_t>(*it)];
            out.insert(out.end(), moves_.begin() + nd.movesBegin, moves_.begin() + nd.movesEnd);
        }
        return out;
    }

    std::size_t capacityBytes() const
    {
        return nodes_.capacity() * sizeof(Node) + moves_.capacity() * sizeof(Move) +
               kCacheSize * (sizeof(Game) + sizeof(int));
    }

private:
    static constexpr std::size_t kCacheSize = 1 << 12;
    static std::size_t slot(int n) { return static_cast<std::size_t>(n) & (kCacheSize - 1); }

    // The root's own moves are already part of root_ (the caller passes the position after
    // them), so node 0 replays nothing.
    void replay(int n)
    {
        if (n == 0) {
            return;
        }
        const Node& nd = nodes_[static_cast<std::size_t>(n)];
        for (std::uint32_t k = nd.movesBegin; k < nd.movesEnd; ++k) {
            // Every stored move was legal where it was found: a game that can play a move
            // without checking it again does so.
            if constexpr (requires { work_.perform(moves_[k]); }) {
                work_.perform(moves_[k]);
            } else {
                work_.apply(moves_[k]);
            }
        }
    }

    Game root_;
    std::vector<Node> nodes_;
    std::vector<Move> moves_;
    std::vector<int> cacheNode_;
    Game* cachePos_;
    std::vector<int> chain_;
    Game work_;
};

// The memory a best-first search holds: its visited keys, its nodes and its open heap.
template <typename Game, typename Move>
std::size_t bestFirstMemory(const KeySet& visited, const SearchNodes<Game, Move>& nodes,
                            const SolverHeap& heap)
{
    return visited.capacityBytes() + nodes.capacityBytes() + heap.capacityBytes();
}

} // namespace parlorix
