// A window of ours, handed to another program that attaches a window of its own to it, on Wayland.
#pragma once

#include <QString>

class QWindow;
struct wl_proxy;

namespace zelk {

/// The handle lasts as long as this object.
class ExportedWindow {
public:
    /// Empty where the compositor offers no such handles.
    explicit ExportedWindow(QWindow* window);
    ~ExportedWindow();
    ExportedWindow(const ExportedWindow&) = delete;
    ExportedWindow& operator=(const ExportedWindow&) = delete;

    /// As the portals take it: "wayland:" and the handle, or empty.
    QString parent() const { return m_handle.isEmpty() ? QString() : "wayland:" + m_handle; }

private:
    wl_proxy* m_exported = nullptr;
    /// Of the protocol that made it; 0 for none.
    int m_version = 0;
    QString m_handle;
};

}  // namespace zelk
