#pragma once

#include "core/defaults.hpp"
#include "core/scheduler.hpp"
#include "net/nearby_browser.hpp"

#include <memory>
#include <string>

namespace parlorix {

class NearbyHostLink;

// Nearby tables on this computer: TCP links advertised and found through the avahi daemon,
// every link and browser named with the local peer name. The program installs one at start
// (setNearbyTransport); hosts and join screens then make their links through nearbyTransport().
class PlatformNearbyTransport final : public NearbyTransport {
public:
    PlatformNearbyTransport(Scheduler& scheduler, Defaults& defaults);

    // Closes the last host link first when it is still alive: a table replaced by another must
    // not stay advertised with its guests connected to nobody.
    std::shared_ptr<HostLink> makeHostLink() override;
    std::unique_ptr<NearbyBrowser> makeBrowser() override;

    // The name this computer is seen under ("wqb.peerName", or the computer's name and suffix).
    std::string localName() const;

private:
    Scheduler& scheduler_;
    Defaults& defaults_;
    std::weak_ptr<NearbyHostLink> lastHost_;
};

// The transport of the running program, made on first use with the main scheduler and the
// standard defaults, and installed as nearbyTransport().
void installPlatformNearbyTransport();

} // namespace parlorix
