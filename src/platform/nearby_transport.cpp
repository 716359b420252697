/*
 * Builds host links and browsers for nearby tables, giving each the peer name worked out afresh
 * from the defaults and the machine's host name.
 */
#include "platform/nearby_transport.hpp"

#include "core/app_lifecycle.hpp"
#include "net/nearby_advert.hpp"
#include "platform/nearby_avahi.hpp"
#include "platform/nearby_tcp_links.hpp"

#include <QSysInfo>

namespace parlorix {

PlatformNearbyTransport::PlatformNearbyTransport(Scheduler& scheduler, Defaults& defaults)
    : scheduler_(scheduler), defaults_(defaults)
{
}

std::string PlatformNearbyTransport::localName() const
{
    return localPeerName(defaults_, QSysInfo::machineHostName().toStdString());
}

std::shared_ptr<HostLink> PlatformNearbyTransport::makeHostLink()
{
    // Only a weak reference is kept, so this transport never keeps a link alive, and an expired
    // one is skipped.
    if (auto previous = lastHost_.lock()) {
        previous->setOpen(false, {});
        previous->close();
    }
    auto link = std::make_shared<NearbyHostLink>(scheduler_, localName(), std::make_unique<AvahiAdvertiser>());
    lastHost_ = link;
    return link;
}

std::unique_ptr<NearbyBrowser> PlatformNearbyTransport::makeBrowser()
{
    return std::make_unique<AvahiNearbyBrowser>(scheduler_, localName());
}

void installPlatformNearbyTransport()
{
    // Being static, it outlives this call, so the installed pointer stays valid.
    static PlatformNearbyTransport transport(mainScheduler(), standardDefaults());
    setNearbyTransport(&transport);
}

} // namespace parlorix
