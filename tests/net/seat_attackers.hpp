#pragma once

// People who game the seats of a running Hold'em table over the real nearby links, shared by
// the nearby tests and the flood benchmark: a slow player and a seat hopper driven by what the
// host's table shows, and a crowd of peers on ever new connections.
#include "net/nearby_tcp_table.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parlorix::testing {

// One more person at the table: either he sits once and spends his whole clock and every time
// bank on each turn, or he hops: he watches, asks for the computer seat about to act, spends
// the time banks he finds there and leaves just before his clock runs out, again and again.
// Call greet() before the start and sitDown() after it, then step() before every step.
struct SlowPerson {
    TcpTable& table;
    bool hopper;
    std::string name = hopper ? "Hop" : "Slo";
    RawGuest person{table.hostLink->port(), name + " ~7070"};
    std::int64_t askedOnTurn = -1;
    std::int64_t leftOnTurn = -1;
    std::int64_t hops = 0;

    void greet()
    {
        table.raws.push_back(&person);
        if (!hopper) {
            person.send(NetMessage{NetMessage::Hello{name}});
        }
    }
    void sitDown()
    {
        if (hopper) {
            person.send(NetMessage{NetMessage::Spectate{name}});
        }
    }
    // Each seat he takes while the last one is still held for him gives him a numbered name.
    std::int64_t seat(const TableSession& s) const
    {
        for (std::size_t i = 0; i < s.players.size(); ++i) {
            if (s.players[i].kind.isRemote() && s.players[i].name.rfind(name, 0) == 0) {
                return static_cast<std::int64_t>(i);
            }
        }
        return -1;
    }
    void step()
    {
        const TableSession& s = *table.host->session();
        const std::int64_t mine = seat(s);
        const bool handRuns = s.hand && !s.hand->result && s.hand->toAct;
        if (mine < 0 && hopper && handRuns && askedOnTurn != s.turnToken) {
            const std::int64_t toAct = *s.hand->toAct;
            const auto open = s.openSeats();
            if (std::find(open.begin(), open.end(), toAct) != open.end()) {
                askedOnTurn = s.turnToken;
                person.send(NetMessage{NetMessage::AskSeat{toAct, name}});
                ++hops;
            }
        } else if (mine >= 0 && handRuns && *s.hand->toAct == mine) {
            person.send(NetMessage{NetMessage::TimeBank{}});
            if (hopper && s.turnDeadline && toSeconds(*s.turnDeadline - table.clock.now()) < 1.5 &&
                leftOnTurn != s.turnToken) {
                leftOnTurn = s.turnToken;
                person.send(NetMessage{NetMessage::Leave{}});
                person.send(NetMessage{NetMessage::Spectate{name}});
            }
        }
    }
};

// The host and two quick guests, Ann and Ben, start a table of six that computer players fill;
// `person`, if any, greets before the start and sits down after it.
inline void startQuickTable(TcpTable& t, SlowPerson* person = nullptr)
{
    t.join("Ann");
    t.join("Ben");
    if (person) {
        person->greet();
    }
    t.run(1);
    t.host->start(true);
    t.run(1);
    if (person) {
        person->sitDown();
        t.run(0.5);
    }
}

// An honest watcher on a socket of its own that reads everything it is sent.
inline std::unique_ptr<RawGuest> honestWatcher(TcpTable& t)
{
    auto watcher = std::make_unique<RawGuest>(t.hostLink->port(), "Wes ~0e0e");
    watcher->send(NetMessage{NetMessage::Spectate{"Wes"}});
    t.raws.push_back(watcher.get());
    return watcher;
}

// Peers of one attacker on another computer (127.0.0.2), each on a connection of its own under
// a device name of its own, opened anew every `lifetime` seconds (a new name each time) and
// sending `greeting` at once.
struct Crowd {
    TcpTable& table;
    std::size_t size;
    double lifetime;
    std::function<std::vector<NetMessage>()> greeting;
    std::vector<std::unique_ptr<RawGuest>> peers{};
    std::vector<double> age{};
    int opened = 0;

    void step(double dt)
    {
        for (std::size_t i = 0; i < size; ++i) {
            if (i >= peers.size()) {
                peers.emplace_back();
                age.push_back(lifetime);
            }
            age[i] += dt;
            if (age[i] < lifetime && peers[i] && peers[i]->connected()) {
                continue;
            }
            std::erase(table.raws, peers[i].get());
            peers[i] = std::make_unique<RawGuest>(table.hostLink->port(), "Crowd ~" + std::to_string(1000 + opened),
                                                  true, "127.0.0.2");
            for (const auto& m : greeting()) {
                peers[i]->send(m);
            }
            ++opened;
            age[i] = 0;
            table.raws.push_back(peers[i].get());
        }
    }
    ~Crowd()
    {
        for (auto& p : peers) {
            std::erase(table.raws, p.get());
        }
    }
};

// A peer that opens connection after connection, each watching, asking for a computer seat,
// taking it and leaving, greeting to play and leaving again.
inline Crowd seatChanger(TcpTable& table)
{
    return Crowd{table, 4, 0.1, [&table] {
                     const auto open = table.host->session()->openSeats();
                     const std::int64_t seat = open.empty() ? 0 : open.front();
                     return std::vector<NetMessage>{NetMessage{NetMessage::Spectate{"Cy"}},
                                                    NetMessage{NetMessage::AskSeat{seat, "Cy"}},
                                                    NetMessage{NetMessage::Leave{}}, NetMessage{NetMessage::Hello{"Cy"}},
                                                    NetMessage{NetMessage::Leave{}}};
                 }};
}

} // namespace parlorix::testing
