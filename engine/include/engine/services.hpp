#pragma once
// The engine's services for the one game a process runs, owned by one
// object: the view, the director, the asset catalogue, the audio front, the
// stored settings, the fonts, the host bridge and the application object,
// and the parts the layers above keep beside them (the host door's session,
// its drawing). They are made at the first use and made anew together by
// resetServices, so a test, a re-created activity and a reset all start from
// the same state. What a host handed over (its sound, its host commands, its
// stored settings, its asset folder) is its own, not the game's: a reset
// keeps it, and the new services take it over.
//
// The accessors the game uses (eng::director(), eng::assets(), eng::audio(),
// eng::settings(), eng::hostBridge()) are thin ways to these. Besides this
// owner only the log's sink (engine/log.hpp) is process-wide.

#include <map>
#include <memory>
#include <typeindex>

#include "engine/application.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/settings.hpp"

namespace eng {

class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    View view;
    Director director;
    Assets assets;
    Audio audio;
    Settings settings;
    std::unique_ptr<HostBridge> bridge;
    Application* application = nullptr;

    // The part of type T kept beside the services (made on its first use,
    // made anew with them). T must be default-constructible.
    template <class T>
    T& part() {
        std::shared_ptr<void>& slot = parts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The part of type T kept for the whole process: a reset keeps it (the
    // thread rule of a host with several threads, what the host was given
    // at load). T must be default-constructible.
    template <class T>
    T& lasting() {
        std::shared_ptr<void>& slot = (*lasting_)[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    friend void resetServices();
    using Parts = std::map<std::type_index, std::shared_ptr<void>>;
    // What the host handed over goes on to the next services.
    void takeHostsFrom(Services& old);

    Parts parts_;
    std::shared_ptr<Parts> lasting_ = std::make_shared<Parts>();
};

// The services of the game the process runs now.
Services& services();

// Makes every service and part anew, as at the start of the process; what
// the host handed over (its audio backend and the listener of the audio
// calls, its host bridge, its stored settings' folder, its asset folder)
// and the lasting parts are kept.
void resetServices();

}  // namespace eng
