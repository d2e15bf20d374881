#include "engine/services.hpp"

namespace eng {
namespace {

std::unique_ptr<Services>& current() {
    static std::unique_ptr<Services> services = std::make_unique<Services>();
    return services;
}

}  // namespace

Services::Services() : bridge(std::make_unique<LogHostBridge>()) {}

Services::~Services() = default;

void Services::takeHostsFrom(Services& old) {
    audio.takeHostFrom(old.audio);
    bridge = std::move(old.bridge);
    settings = old.settings.reopened();
    assets.setRoot(old.assets.root(), old.assets.files());
    lasting_ = old.lasting_;
}

Services& services() { return *current(); }

void resetServices() {
    std::unique_ptr<Services>& now = current();
    auto next = std::make_unique<Services>();
    next->takeHostsFrom(*now);
    // The old services go once the new ones are in place: whatever their
    // scenes do as they are released meets the new ones.
    std::unique_ptr<Services> old = std::move(now);
    now = std::move(next);
    old.reset();
}

}  // namespace eng
