#include "platform/linux/ModuleCamera.h"

#include <QCoreApplication>
#include <QLibrary>

namespace zelk {

Task<bool> ModuleCamera::requestAccess()
{
    if (!m_startCapture) {
        const QString module = QCoreApplication::applicationDirPath() + "/zelk-camera.so";
        m_startCapture = reinterpret_cast<decltype(m_startCapture)>(
            co_await inBackground([module] { return QLibrary::resolve(module, "zelkStartCapture"); }));
    }
    co_return m_startCapture != nullptr;
}

std::unique_ptr<QObject> ModuleCamera::start(Sink sink)
{
    return std::unique_ptr<QObject>(m_startCapture(sink));
}

}  // namespace zelk
