// The compositor's globals, read on a queue of our own so that Qt's use of the connection goes on undisturbed.
#pragma once

#include <functional>

#include <cstdint>
#include <vector>

struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_proxy;

namespace zelk::WaylandRegistry {

/// Qt's connection to the compositor; null off Wayland.
wl_display* display();

/// Binds the compositor's global of this interface, at `version` or the compositor's own if that is older, for
/// `queue`, or for Qt's where none is given: Qt's drops the events of what it didn't bind itself. Null off Wayland
/// and where the compositor offers none. `bound` learns the version.
wl_proxy* bind(
    const wl_interface& interface, uint32_t version, wl_event_queue* queue = nullptr, uint32_t* bound = nullptr);

/// As `bind`, each of the compositor's globals of this interface, such as its screens.
std::vector<wl_proxy*> bindAll(const wl_interface& interface, uint32_t version, wl_event_queue* queue);

/// Waits until the compositor has handled what Qt asked of it so far; nothing off Wayland.
void roundtrip();

/// Runs `then` once the compositor's answers to what Qt asked of it so far have been handled; at once off Wayland.
void afterAnswers(std::function<void()> then);

/// Whether the compositor offers a global of this interface; false off Wayland.
bool offers(const char* interface);

}  // namespace zelk::WaylandRegistry
