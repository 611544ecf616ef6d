#include "platform/linux/ModuleCamera.h"

#include <QCoreApplication>
#include <QLibrary>

namespace zelk {

Task<bool> ModuleCamera::requestAccess()
{
    if (!m_startCapture) {
        // The build lays the programs and the module out as an install does.
        const QString module = QCoreApplication::applicationDirPath() + "/" ZELK_CAMERA_MODULE;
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
