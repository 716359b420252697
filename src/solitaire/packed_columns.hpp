#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

namespace parlorix {

// Columns of cards kept back to back in one fixed array: a position is then a small flat value
// that copies with one memcpy, compares with one memcmp and never touches the heap, which is what
// lets the solvers copy positions millions of times. Cap bounds the cards in all columns together.
template <std::size_t N, std::size_t Cap>
struct PackedColumns {
    std::array<std::uint8_t, Cap> cards{};
    std::array<std::uint8_t, N> len{};

    static constexpr int count() { return static_cast<int>(N); }
    int size(int i) const { return len[static_cast<std::size_t>(i)]; }
    bool empty(int i) const { return len[static_cast<std::size_t>(i)] == 0; }
    int start(int i) const
    {
        int s = 0;
        for (int k = 0; k < i; ++k) {
            s += len[static_cast<std::size_t>(k)];
        }
        return s;
    }
    int total() const { return start(static_cast<int>(N)); }
    std::span<const std::uint8_t> column(int i) const
    {
        return {cards.data() + start(i), static_cast<std::size_t>(size(i))};
    }
    // Card k of column i, 0 at the bottom.
    std::uint8_t at(int i, int k) const { return cards[static_cast<std::size_t>(start(i) + k)]; }
    std::uint8_t top(int i) const { return at(i, size(i) - 1); }
    // The card `depth` places from the top (1 is the top card).
    std::uint8_t fromTop(int i, int depth) const { return at(i, size(i) - depth); }

    void push(int i, std::uint8_t c)
    {
        const int end = start(i) + size(i);
        const int t = total();
        std::memmove(cards.data() + end + 1, cards.data() + end, static_cast<std::size_t>(t - end));
        cards[static_cast<std::size_t>(end)] = c;
        ++len[static_cast<std::size_t>(i)];
    }
    std::uint8_t pop(int i)
    {
        const int last = start(i) + size(i) - 1;
        const int t = total();
        const std::uint8_t c = cards[static_cast<std::size_t>(last)];
        std::memmove(cards.data() + last, cards.data() + last + 1, static_cast<std::size_t>(t - last - 1));
        cards[static_cast<std::size_t>(t - 1)] = 0;
        --len[static_cast<std::size_t>(i)];
        return c;
    }
    // Removes the top n cards of column i into out, bottom first.
    void take(int i, int n, std::uint8_t* out)
    {
        if (n <= 0) {
            return; // nothing moves (and the buffer may be null)
        }
        const int first = start(i) + size(i) - n;
        const int t = total();
        std::memcpy(out, cards.data() + first, static_cast<std::size_t>(n));
        std::memmove(cards.data() + first, cards.data() + first + n, static_cast<std::size_t>(t - first - n));
        std::memset(cards.data() + t - n, 0, static_cast<std::size_t>(n));
        len[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size(i) - n);
    }
    void put(int i, int n, const std::uint8_t* in)
    {
        if (n <= 0) {
            return;
        }
        const int end = start(i) + size(i);
        const int t = total();
        std::memmove(cards.data() + end + n, cards.data() + end, static_cast<std::size_t>(t - end));
        std::memcpy(cards.data() + end, in, static_cast<std::size_t>(n));
        len[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size(i) + n);
    }
    // Moves the top n cards of column `from` onto column `to`. Only the cards between the two
    // places shift; the total stays the same, so the unused places stay zero.
    void moveRun(int from, int n, int to)
    {
        if (n <= 0 || from == to) {
            return;
        }
        std::uint8_t buf[Cap];
        std::uint8_t* base = cards.data();
        const int first = start(from) + size(from) - n;
        const auto count = static_cast<std::size_t>(n);
        std::memcpy(buf, base + first, count);
        if (from < to) {
            const int end = start(to) + size(to); // the run's cards still counted before it
            std::memmove(base + first, base + first + n, static_cast<std::size_t>(end - first - n));
            std::memcpy(base + end - n, buf, count);
        } else {
            const int end = start(to) + size(to);
            std::memmove(base + end + n, base + end, static_cast<std::size_t>(first - end));
            std::memcpy(base + end, buf, count);
        }
        len[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(size(from) - n);
        len[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(size(to) + n);
    }

    // Unused places are kept at zero, so the whole value compares bytewise.
    friend bool operator==(const PackedColumns&, const PackedColumns&) = default;
};

// A list of at most Cap cards held inline.
template <std::size_t Cap>
struct CardStack {
    std::array<std::uint8_t, Cap> cards{};
    std::uint8_t n = 0;

    int size() const { return n; }
    bool empty() const { return n == 0; }
    std::uint8_t operator[](int i) const { return cards[static_cast<std::size_t>(i)]; }
    std::uint8_t back() const { return cards[static_cast<std::size_t>(n - 1)]; }
    void push(std::uint8_t c) { cards[n++] = c; }
    std::uint8_t pop()
    {
        const std::uint8_t c = cards[--n];
        cards[n] = 0;
        return c;
    }
    void clear()
    {
        cards.fill(0);
        n = 0;
    }
    const std::uint8_t* begin() const { return cards.data(); }
    const std::uint8_t* end() const { return cards.data() + n; }

    friend bool operator==(const CardStack&, const CardStack&) = default;
};

} // namespace parlorix
