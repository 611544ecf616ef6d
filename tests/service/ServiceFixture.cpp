/*
 * Drives a daemon inside the test's own process with lines of the wire format. A request goes
 * straight into the daemon, whose callback sorts what comes back: events collect in a list, and
 * anything else becomes the reply, which has to be there when receive returns. The fixture keeps
 * one such client over its sandbox folder and can replace it.
 */
#include "service/ServiceFixture.h"

#include <QDirIterator>

namespace zelk::service {

Client::Client(const QString& folder)
    : m_daemon(folder, [this](const QByteArray& line) {
        const Json message = Wire::Reader().feed(line).value(0);
        if (message.text("type") == u"event")
            m_events.append(message.text("event", {}));
        else
            m_reply = message;
    })
{
}

Json Client::reply(const QString& op, const QJsonObject& args)
{
    m_daemon.receive(Wire::request(1, op, args));
    // Empties the stored reply, so a request that gets no answer can't return the previous one.
    return std::exchange(m_reply, {});
}

QJsonValue Client::call(const QString& op, const QJsonObject& args)
{
    const Json answer = reply(op, args);
    EXPECT_TRUE(answer.flag("ok", false)) << qPrintable(op) << ": " << testing::PrintToString(answer.raw());
    return answer.value("result");
}

ZelkError Client::refusal(const QString& op, const QJsonObject& args)
{
    const Json error = reply(op, args).object("error").value_or(Json());
    return {error.text("code", "none"), error.text("message", {})};
}

QJsonObject Client::entry(const QString& id)
{
    for (const QJsonValue item : call("entries").toArray()) {
        // Taking the id out compares and removes it in one step.
        if (QJsonObject object = item.toObject(); object.take("id") == id) {
            object.remove("modified");
            return object;
        }
    }
    return {};
}

QString Client::idOf(const QString& name)
{
    // An unknown name has the index -1, for which value gives an empty string.
    return column("entries", "id").value(column("entries").indexOf(name));
}

QString Client::secret(const QString& id, const QString& field)
{
    return call("secret", {{"id", id}, {"field", field}}).toString();
}

QStringList Client::column(const QString& op, const char* key)
{
    QStringList texts;
    for (const QJsonValue item : call(op).toArray())
        texts.append(item[key].toString());
    return texts;
}

void ServiceFixture::restart()
{
    // emplace destroys the old client before it builds the new one, so their daemons never share
    // the folder.
    service.emplace(sandbox.path());
    service->unlock();
}

QMap<QString, QByteArray> ServiceFixture::files() const
{
    QMap<QString, QByteArray> found;
    for (QDirIterator file(sandbox.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); file.hasNext();) {
        const QString path = file.next();
        found.insert(path, contentsOf(path));
    }
    return found;
}

}  // namespace zelk::service
