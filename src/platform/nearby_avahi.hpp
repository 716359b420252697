#pragma once

#include "core/scheduler.hpp"
#include "net/nearby_browser.hpp"
#include "platform/nearby_tcp_links.hpp"

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiServiceBrowser;
struct AvahiServiceResolver;

namespace parlorix {

// Advertises a table as a DNS-SD service of type _parlorix._tcp through the system's avahi
// daemon, its discovery information in the TXT record. A new publish with the same name and
// port only replaces the TXT record, so browsers see the new information without the table
// disappearing first. When another computer already uses the name, avahi's next alternative
// name is taken. Main thread only (avahi runs on the Qt event loop).
class AvahiAdvertiser final : public NearbyAdvertiser {
public:
    AvahiAdvertiser();
    ~AvahiAdvertiser() override;

    void publish(const std::string& name, std::uint16_t port, const HostLink::DiscoveryInfo& info) override;
    void withdraw() override;

    // The name the service is published under (an alternative after a clash); empty when not
    // published.
    const std::string& publishedName() const { return published_; }

private:
    friend struct AvahiCallbacks;
    bool addService();
    void fail();
    void failLater();
    void release();

    AvahiClient* client_ = nullptr;
    AvahiEntryGroup* group_ = nullptr;
    std::string name_;
    std::string published_;
    std::uint16_t port_ = 0;
    bool waiting_ = false; // for the daemon to run before the service is added
    HostLink::DiscoveryInfo info_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Finds tables through the avahi daemon: browses _parlorix._tcp, keeps a resolver open for
// every instance seen (so changed TXT records arrive as updates) and reports a table once it
// is resolved. A table is lost when the last interface and protocol announcing it withdrew.
// Joining connects a guest link to the addresses the table was resolved to; the link of the
// last join is kept, and closed before a new join replaces it.
class AvahiNearbyBrowser final : public NearbyBrowser {
public:
    AvahiNearbyBrowser(Scheduler& scheduler, std::string localName);
    ~AvahiNearbyBrowser() override;

    // The link of the last join, if any.
    std::shared_ptr<PeerLink> link() const { return link_; }

protected:
    bool beginSearch() override;
    void endSearch() override;
    std::shared_ptr<PeerLink> connect(const std::string& peer) override;

private:
    // One announcement of a service instance: the same name on each interface and protocol.
    using Key = std::tuple<int, int, std::string, std::string>; // interface, protocol, name, domain
    struct Instance {
        AvahiServiceResolver* resolver = nullptr;
        bool resolved = false;
        QHostAddress address;
        std::uint16_t port = 0;
        HostLink::DiscoveryInfo info;
    };

    friend struct AvahiCallbacks;
    void browsed(int interface, int protocol, bool added, const std::string& name, const std::string& domain);
    void resolvedInstance(const Key& key, bool ok, const QHostAddress& address, std::uint16_t port,
                          HostLink::DiscoveryInfo info);
    void clientFailed();
    void resolve(const Key& key);
    void report(const std::string& name);
    void post(std::function<void()> fn);

    Scheduler& scheduler_;
    std::string localName_;
    AvahiClient* client_ = nullptr;
    AvahiServiceBrowser* browser_ = nullptr;
    std::map<Key, Instance> instances_;
    std::map<std::string, HostLink::DiscoveryInfo> reported_;
    std::shared_ptr<PeerLink> link_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace parlorix
