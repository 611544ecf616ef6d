#include "platform/linux/WaylandRegistry.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <functional>
#include <string_view>

namespace zelk::WaylandRegistry {
namespace {

using Visit = std::function<void(wl_registry*, uint32_t name, std::string_view interface, uint32_t version)>;

/// Shows each global to `visit` before it returns. What it binds must leave the queue, which goes with the registry.
void eachGlobal(wl_display* connection, const Visit& visit)
{
    wl_event_queue* queue = wl_display_create_queue(connection);
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(connection));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    static const wl_registry_listener listener{
        .global = [](void* data, wl_registry* registry, uint32_t name, const char* interface,
                      uint32_t version) { (*static_cast<const Visit*>(data))(registry, name, interface, version); },
        .global_remove = [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry_add_listener(registry, &listener, const_cast<Visit*>(&visit));
    wl_display_roundtrip_queue(connection, queue);
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
}

}  // namespace

wl_display* display()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native && QGuiApplication::platformName() == u"wayland"
        ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
        : nullptr;
}

wl_proxy* bind(const wl_interface& interface, uint32_t version, wl_event_queue* queue, uint32_t* bound)
{
    wl_display* connection = display();
    if (!connection)
        return nullptr;
    wl_proxy* proxy = nullptr;
    eachGlobal(connection, [&](wl_registry* registry, uint32_t name, std::string_view offered, uint32_t newest) {
        if (proxy || offered != interface.name)
            return;
        const uint32_t chosen = std::min(version, newest);
        proxy = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &interface, chosen));
        wl_proxy_set_queue(proxy, queue);
        if (bound)
            *bound = chosen;
    });
    return proxy;
}

std::vector<wl_proxy*> bindAll(const wl_interface& interface, uint32_t version, wl_event_queue* queue)
{
    std::vector<wl_proxy*> proxies;
    if (wl_display* connection = display()) {
        eachGlobal(connection, [&](wl_registry* registry, uint32_t name, std::string_view offered, uint32_t newest) {
            if (offered != interface.name)
                return;
            auto* proxy =
                static_cast<wl_proxy*>(wl_registry_bind(registry, name, &interface, std::min(version, newest)));
            wl_proxy_set_queue(proxy, queue);
            proxies.push_back(proxy);
        });
    }
    return proxies;
}

void roundtrip()
{
    if (wl_display* connection = display()) {
        wl_event_queue* queue = wl_display_create_queue(connection);
        wl_display_roundtrip_queue(connection, queue);
        wl_event_queue_destroy(queue);
    }
}

void afterAnswers(std::function<void()> then)
{
    wl_display* connection = display();
    if (!connection)
        return then();
    // The answer to a sync comes after every event that the compositor sent before it, on Qt's own queue.
    static const wl_callback_listener listener{
        .done =
            [](void* data, wl_callback* callback, uint32_t) {
                const std::unique_ptr<std::function<void()>> then(static_cast<std::function<void()>*>(data));
                wl_callback_destroy(callback);
                (*then)();
            },
    };
    wl_callback_add_listener(wl_display_sync(connection), &listener, new std::function<void()>(std::move(then)));
}

bool offers(const char* interface)
{
    wl_display* connection = display();
    bool found = false;
    if (connection)
        eachGlobal(connection,
            [&](wl_registry*, uint32_t, std::string_view offered, uint32_t) { found = found || offered == interface; });
    return found;
}

}  // namespace zelk::WaylandRegistry
