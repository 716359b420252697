#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace parlorix {

// A connection to a Signal. Disconnecting is idempotent and safe after the signal is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}

    void disconnect()
    {
        if (disconnect_) {
            auto fn = std::move(disconnect_);
            disconnect_ = nullptr;
            fn();
        }
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// Disconnects when it goes out of scope: owners keep these as fields so a destroyed
// observer is never called.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : c_(std::move(other.c_)) { other.c_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        if (this != &other) {
            c_.disconnect();
            c_ = std::move(other.c_);
            other.c_ = {};
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.disconnect(); }

    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

// Publishes a change to every connected slot, in connection order. Slots may connect or
// disconnect (themselves or others) while the signal is being emitted: a slot disconnected
// during an emission is not called afterwards, a slot connected during it waits for the next.
// Main thread only.
template <typename... Args>
class Signal {
public:
    Signal() : state_(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(std::function<void(Args...)> slot)
    {
        const std::uint64_t id = ++state_->nextId;
        state_->slots.push_back(Slot{id, std::make_shared<std::function<void(Args...)>>(std::move(slot))});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock()) {
                auto& slots = state->slots;
                for (auto it = slots.begin(); it != slots.end(); ++it) {
                    if (it->id == id) {
                        *it->fn = nullptr;
                        slots.erase(it);
                        break;
                    }
                }
            }
        });
    }

    void emit(Args... args) const
    {
        // Copy the list so slots may change it; each slot's function is shared, so a slot
        // disconnected meanwhile is seen as empty and skipped.
        const auto slots = state_->slots;
        for (const auto& slot : slots) {
            if (*slot.fn) {
                (*slot.fn)(args...);
            }
        }
    }
    void operator()(Args... args) const { emit(args...); }

    std::size_t slotCount() const { return state_->slots.size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct State {
        std::uint64_t nextId = 0;
        std::vector<Slot> slots;
    };
    std::shared_ptr<State> state_;
};

} // namespace parlorix
