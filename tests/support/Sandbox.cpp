/*
 * Gives a test a temporary home folder and a reduced environment, and undoes both at the end.
 * Changes go through setEnv, which notes the former value that the destructor puts back.
 * CoreFilesAllowed does the same for the core file limit.
 */
#include "support/Sandbox.h"

#include "core/Environment.h"

#include <QDir>
#include <QProcessEnvironment>

namespace zelk {
namespace {

void putEnv(const char* name, const std::optional<QString>& value)
{
    if (value)
        qputenv(name, value->toLocal8Bit());
    else
        qunsetenv(name);
}

}  // namespace

Sandbox::Sandbox()
{
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        // ZELK_BIN is unset, for example, but ZELK_TEST_SOCKET stays. XDG_ variables could point
        // outside the temporary home.
        if ((name.startsWith("ZELK_") && !name.startsWith("ZELK_TEST_")) || name.startsWith("XDG_"))
            setEnv(qPrintable(name), std::nullopt);
    }
    setEnv("HOME", m_home.path());
}

Sandbox::~Sandbox()
{
    for (const auto& [name, value] : m_original.asKeyValueRange())
        putEnv(name.constData(), value);
}

void Sandbox::setEnv(const char* name, const std::optional<QString>& value)
{
    // Only the first change records a value; a later one would save the test's own setting as the
    // original.
    if (!m_original.contains(name))
        m_original.insert(name, Environment::value(name));
    putEnv(name, value);
}

QString Sandbox::write(const QString& relative, const QByteArray& contents) const
{
    QFile file(path(relative));
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QFile::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

CoreFilesAllowed::CoreFilesAllowed()
{
    getrlimit(RLIMIT_CORE, &m_before);
    // The soft limit goes up to the hard one, which is as far as an unprivileged process may raise
    // it.
    const rlimit allowed{m_before.rlim_max, m_before.rlim_max};
    setrlimit(RLIMIT_CORE, &allowed);
}

CoreFilesAllowed::~CoreFilesAllowed()
{
    setrlimit(RLIMIT_CORE, &m_before);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace zelk
