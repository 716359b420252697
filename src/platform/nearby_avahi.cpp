#include "platform/nearby_avahi.hpp"

#include "core/localizer.hpp"
#include "net/nearby_advert.hpp"
#include "platform/avahi_qt_poll.hpp"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

#include <QCoreApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace parlorix {

namespace {

AvahiStringList* txtList(const HostLink::DiscoveryInfo& info)
{
    AvahiStringList* list = nullptr;
    for (const auto& s : txtRecordStrings(info)) {
        list = avahi_string_list_add_arbitrary(list, reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    return list;
}

HostLink::DiscoveryInfo infoFromList(AvahiStringList* txt)
{
    std::vector<std::string> strings;
    // avahi keeps the list in reverse order of the record; the first of a repeated key wins.
    for (AvahiStringList* i = txt; i; i = avahi_string_list_get_next(i)) {
        strings.emplace(strings.begin(), reinterpret_cast<const char*>(avahi_string_list_get_text(i)),
                        avahi_string_list_get_size(i));
    }
    return infoFromTxtStrings(strings);
}

QHostAddress toQt(const AvahiAddress* a, AvahiIfIndex interface)
{
    char text[AVAHI_ADDRESS_STR_MAX];
    avahi_address_snprint(text, sizeof text, a);
    QHostAddress address(QString::fromLatin1(text));
    // A link-local IPv6 address only means something on the interface it came from.
    if (a->proto == AVAHI_PROTO_INET6 && address.isLinkLocal()) {
        address.setScopeId(QString::number(interface));
    }
    return address;
}

} // namespace

struct AvahiCallbacks {
    static void advertiserClient(AvahiClient* client, AvahiClientState state, void* self)
    {
        auto* a = static_cast<AvahiAdvertiser*>(self);
        if (a->client_ != client) {
            return; // the first call comes from inside avahi_client_new
        }
        if (state == AVAHI_CLIENT_FAILURE || state == AVAHI_CLIENT_S_COLLISION) {
            a->failLater();
        } else if (state == AVAHI_CLIENT_S_RUNNING && a->waiting_) {
            a->waiting_ = false;
            if (!a->addService()) {
                a->failLater();
            }
        }
    }
    static void group(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self)
    {
        auto* a = static_cast<AvahiAdvertiser*>(self);
        if (a->group_ != group) {
            return; // the first call comes from inside avahi_entry_group_new
        }
        if (state == AVAHI_ENTRY_GROUP_COLLISION) {
            // Another computer shows the same name: take avahi's next one ("Name #2").
            char* alternative = avahi_alternative_service_name(a->published_.c_str());
            a->published_ = alternative;
            avahi_free(alternative);
            avahi_entry_group_reset(group);
            if (!a->addService()) {
                a->failLater();
            }
        } else if (state == AVAHI_ENTRY_GROUP_FAILURE) {
            a->failLater();
        }
    }
    static void browserClient(AvahiClient* client, AvahiClientState state, void* self)
    {
        auto* b = static_cast<AvahiNearbyBrowser*>(self);
        if (state == AVAHI_CLIENT_FAILURE && b->client_ == client) {
            b->clientFailed();
        }
    }
    static void browse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                       const char* name, const char*, const char* domain, AvahiLookupResultFlags, void* self)
    {
        auto* b = static_cast<AvahiNearbyBrowser*>(self);
        switch (event) {
        case AVAHI_BROWSER_NEW:
        case AVAHI_BROWSER_REMOVE:
            b->browsed(interface, protocol, event == AVAHI_BROWSER_NEW, name, domain ? domain : "");
            break;
        case AVAHI_BROWSER_FAILURE:
            b->clientFailed();
            break;
        default:
            break;
        }
    }
    static void resolve(AvahiServiceResolver*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiResolverEvent event,
                        const char* name, const char*, const char* domain, const char*, const AvahiAddress* address,
                        uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags, void* self)
    {
        auto* b = static_cast<AvahiNearbyBrowser*>(self);
        const AvahiNearbyBrowser::Key key{interface, protocol, name ? name : "", domain ? domain : ""};
        if (event == AVAHI_RESOLVER_FOUND && address) {
            b->resolvedInstance(key, true, toQt(address, interface), port, infoFromList(txt));
        } else {
            b->resolvedInstance(key, false, {}, 0, {});
        }
    }
};

// ---- advertiser ----

AvahiAdvertiser::AvahiAdvertiser() = default;

AvahiAdvertiser::~AvahiAdvertiser()
{
    *alive_ = false;
    release();
}

// From inside an avahi callback: its client and group are freed once the callback returned.
void AvahiAdvertiser::failLater()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (auto a = alive.lock(); a && *a) {
                fail();
            }
        },
        Qt::QueuedConnection);
}

void AvahiAdvertiser::release()
{
    waiting_ = false;
    if (group_) {
        avahi_entry_group_free(group_);
        group_ = nullptr;
    }
    if (client_) {
        avahi_client_free(client_);
        client_ = nullptr;
    }
    published_.clear();
}

void AvahiAdvertiser::fail()
{
    release();
    if (onFailed) {
        onFailed();
    }
}

bool AvahiAdvertiser::addService()
{
    AvahiStringList* txt = txtList(info_);
    int rc = 0;
    // A name already published on this computer (a second table of the same name) is refused
    // at once rather than reported as a clash later: take the next alternative then too.
    for (int attempt = 0; attempt < 20; ++attempt) {
        rc = avahi_entry_group_add_service_strlst(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                  published_.c_str(), kNearbyServiceType, nullptr, nullptr, port_, txt);
        if (rc != AVAHI_ERR_COLLISION) {
            break;
        }
        char* alternative = avahi_alternative_service_name(published_.c_str());
        published_ = alternative;
        avahi_free(alternative);
        avahi_entry_group_reset(group_);
    }
    avahi_string_list_free(txt);
    return rc >= 0 && avahi_entry_group_commit(group_) >= 0;
}

void AvahiAdvertiser::publish(const std::string& name, std::uint16_t port, const HostLink::DiscoveryInfo& info)
{
    info_ = info;
    if (client_ && group_ && !published_.empty() && !waiting_ && name == name_ && port == port_) {
        AvahiStringList* txt = txtList(info_);
        const int rc = avahi_entry_group_update_service_txt_strlst(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                                   AvahiPublishFlags(0), published_.c_str(),
                                                                   kNearbyServiceType, nullptr, txt);
        avahi_string_list_free(txt);
        if (rc < 0) {
            fail();
        }
        return;
    }
    release();
    name_ = name;
    port_ = port;
    int error = 0;
    client_ = avahi_client_new(qtAvahiPoll(), AvahiClientFlags(0), &AvahiCallbacks::advertiserClient, this, &error);
    if (!client_) {
        fail();
        return;
    }
    group_ = avahi_entry_group_new(client_, &AvahiCallbacks::group, this);
    published_ = name;
    if (!group_) {
        fail();
        return;
    }
    // The daemon takes services only once it is running (it may still be settling its own
    // host name): then the client's callback adds it.
    if (avahi_client_get_state(client_) != AVAHI_CLIENT_S_RUNNING) {
        waiting_ = true;
        return;
    }
    if (!addService()) {
        fail();
    }
}

void AvahiAdvertiser::withdraw()
{
    release();
}

// ---- browser ----

AvahiNearbyBrowser::AvahiNearbyBrowser(Scheduler& scheduler, std::string localName)
    : scheduler_(scheduler), localName_(std::move(localName))
{
}

AvahiNearbyBrowser::~AvahiNearbyBrowser()
{
    *alive_ = false;
    endSearch();
}

void AvahiNearbyBrowser::post(std::function<void()> fn)
{
    // Avahi objects must not be freed inside their own callbacks, and the list's observers may
    // well stop the search: every report reaches the base from a step of its own.
    scheduler_.post([alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (auto a = alive.lock(); a && *a) {
            fn();
        }
    });
}

bool AvahiNearbyBrowser::beginSearch()
{
    endSearch();
    int error = 0;
    client_ = avahi_client_new(qtAvahiPoll(), AvahiClientFlags(0), &AvahiCallbacks::browserClient, this, &error);
    if (!client_) {
        return false;
    }
    browser_ = avahi_service_browser_new(client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, kNearbyServiceType, nullptr,
                                         AvahiLookupFlags(0), &AvahiCallbacks::browse, this);
    if (!browser_) {
        endSearch();
        return false;
    }
    return true;
}

void AvahiNearbyBrowser::endSearch()
{
    for (auto& [key, instance] : instances_) {
        if (instance.resolver) {
            avahi_service_resolver_free(instance.resolver);
        }
    }
    instances_.clear();
    reported_.clear();
    if (browser_) {
        avahi_service_browser_free(browser_);
        browser_ = nullptr;
    }
    if (client_) {
        avahi_client_free(client_);
        client_ = nullptr;
    }
}

void AvahiNearbyBrowser::clientFailed()
{
    post([this] {
        searchFailed(tr(kCouldNotSearch));
    });
}

void AvahiNearbyBrowser::browsed(int interface, int protocol, bool added, const std::string& name,
                                 const std::string& domain)
{
    const Key key{interface, protocol, name, domain};
    if (added) {
        if (instances_.contains(key)) {
            return;
        }
        instances_[key];
        resolve(key);
        return;
    }
    const auto it = instances_.find(key);
    if (it == instances_.end()) {
        return;
    }
    if (it->second.resolver) {
        avahi_service_resolver_free(it->second.resolver);
    }
    instances_.erase(it);
    report(name);
}

void AvahiNearbyBrowser::resolve(const Key& key)
{
    const auto it = instances_.find(key);
    if (it == instances_.end() || it->second.resolver || !client_) {
        return;
    }
    const auto& [interface, protocol, name, domain] = key;
    // The resolver stays open: avahi reports every later change of the TXT record through it.
    it->second.resolver = avahi_service_resolver_new(client_, interface, protocol, name.c_str(), kNearbyServiceType,
                                                     domain.c_str(), AVAHI_PROTO_UNSPEC, AvahiLookupFlags(0),
                                                     &AvahiCallbacks::resolve, this);
}

void AvahiNearbyBrowser::resolvedInstance(const Key& key, bool ok, const QHostAddress& address, std::uint16_t port,
                                          HostLink::DiscoveryInfo info)
{
    const auto it = instances_.find(key);
    if (it == instances_.end()) {
        return;
    }
    if (!ok) {
        // Not resolvable now (the host went quiet, or the record was stale): unlisted, and
        // asked again a little later until it resolves or the browser reports it removed.
        it->second.resolved = false;
        if (it->second.resolver) {
            avahi_service_resolver_free(it->second.resolver); // allowed inside its callback
            it->second.resolver = nullptr;
        }
        scheduler_.schedule(std::chrono::seconds(5), [this, key, alive = std::weak_ptr<bool>(alive_)] {
            if (auto a = alive.lock(); a && *a) {
                resolve(key);
            }
        });
    } else {
        it->second.resolved = true;
        it->second.address = address;
        it->second.port = port;
        it->second.info = std::move(info);
    }
    report(std::get<2>(key));
}

// Tells the list what is now known of one name: found (or changed) while any of its
// announcements is resolved, lost when none is.
void AvahiNearbyBrowser::report(const std::string& name)
{
    const HostLink::DiscoveryInfo* info = nullptr;
    for (const auto& [key, instance] : instances_) {
        if (std::get<2>(key) == name && instance.resolved) {
            info = &instance.info;
            break;
        }
    }
    const auto known = reported_.find(name);
    if (!info) {
        if (known != reported_.end()) {
            reported_.erase(known);
            post([this, name] { peerLost(name); });
        }
        return;
    }
    if (known != reported_.end() && known->second == *info) {
        return;
    }
    reported_[name] = *info;
    post([this, name, copy = *info] { peerFound(name, copy); });
}

std::shared_ptr<PeerLink> AvahiNearbyBrowser::connect(const std::string& peer)
{
    NearbyEndpoint endpoint;
    // IPv4 first: link-local IPv6 needs the right interface, which some setups get wrong.
    for (const bool v4 : {true, false}) {
        for (const auto& [key, instance] : instances_) {
            if (std::get<2>(key) != peer || !instance.resolved ||
                (instance.address.protocol() == QAbstractSocket::IPv4Protocol) != v4) {
                continue;
            }
            endpoint.port = instance.port;
            if (std::find(endpoint.addresses.begin(), endpoint.addresses.end(), instance.address) == endpoint.addresses.end()) {
                endpoint.addresses.push_back(instance.address);
            }
        }
    }
    if (endpoint.addresses.empty()) {
        return nullptr;
    }
    // A new join replaces the last link: close that one first so its host does not keep a
    // guest nobody listens to.
    if (link_) {
        link_->close();
    }
    link_ = std::make_shared<NearbyGuestLink>(scheduler_, localName_, peer, std::move(endpoint));
    return link_;
}

} // namespace parlorix
