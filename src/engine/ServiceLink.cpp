#include "engine/ServiceLink.h"

#include "core/Observe.h"

#include <QFile>

namespace zelk {
namespace {

constexpr int exitGraceMs = 2000;

// The service is given the vault key in "unlock"; in its environment any process of the user could read it.
constexpr const char* withheld[] = {"ZELK_DEV_KEY"};

bool canAppendTo(const QString& path)
{
    return QFile(path).open(QFile::Append, QFile::ReadOwner | QFile::WriteOwner);
}

QProcessEnvironment serviceEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : withheld)
        environment.remove(name);
    return environment;
}

}  // namespace

ZelkError serviceNotRunning()
{
    return {"gone", "the zelk service isn't running"};
}

ServiceLink::ServiceLink(const QString& program, const QString& logFile, Listener listener, QObject* parent)
    : QObject(parent)
    , m_listener(std::move(listener))
{
    if (canAppendTo(logFile))
        m_process.setStandardErrorFile(logFile, QFile::Append);
    else
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setProcessEnvironment(serviceEnvironment());
    m_process.start(program, {"daemon"});
    if (!m_process.waitForStarted())
        throw ZelkError("error", m_process.errorString());

    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ServiceLink::ingest);
    connect(&m_process, &QProcess::finished, this, [this](int status) {
        ingest();
        const Batch batch;  // what the failing calls make of the exit is replaced before anyone sees it
        failPending();
        m_listener.exited(status);
    });
}

ServiceLink::~ServiceLink()
{
    m_process.disconnect(this);
    failPending();
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The service exits when its input closes, after finishing the write that it may be in.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(exitGraceMs)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

Task<QJsonValue> ServiceLink::call(qint64 id, QString op, QJsonObject args)
{
    if (!m_open)
        throw serviceNotRunning();
    const OneShot<Reply> pending = m_pending[id];
    send(Wire::request(id, op, args));
    const Reply reply = co_await pending;
    if (const auto* error = std::get_if<ZelkError>(&reply))
        throw *error;
    co_return std::get<QJsonValue>(reply);
}

void ServiceLink::ingest()
{
    std::optional<Batch> events;  // a run of events redraws once, however long it is
    for (const Json& message : m_reader.feed(m_process.readAllStandardOutput())) {
        const QString type = message.text("type", {});
        if (type == u"event") {
            if (!events)
                events.emplace();
            m_listener.event(message.text("event", {}), message.object("data").value_or(Json()));
            continue;
        }
        events.reset();
        if (type == u"res")
            settle(message);
        else if (type == u"req")
            answer(message);
    }
    // Too long or too deep to read: a request is refused, and a call fails, rather than waiting for ever.
    for (const Wire::Reader::Refusal& refusal : m_reader.takeRefusals()) {
        if (refusal.type == u"req")
            send(Wire::failure(refusal.id.value_or(0), refusal.error));
        else if (refusal.type == u"res" && refusal.id && m_pending.contains(*refusal.id))
            m_pending.extract(*refusal.id).mapped().resolve(refusal.error);
    }
}

void ServiceLink::settle(const Json& reply)
{
    const std::optional<qint64> id = reply.integer("id");
    if (!id || !m_pending.contains(*id))
        return;
    const OneShot<Reply> pending = m_pending.extract(*id).mapped();
    if (reply.flag("ok", false)) {
        pending.resolve(reply.has("result") ? reply.value("result") : QJsonValue());
    } else {
        const Json error = reply.object("error").value_or(Json());
        pending.resolve(ZelkError(error.text("code", "error"), error.text("message", "unknown error")));
    }
}

Task<> ServiceLink::answer(Json request)
{
    const QPointer<ServiceLink> self = this;  // the process may be gone by the time the user has answered
    const qint64 id = request.integer("id", 0);
    QByteArray line;
    try {
        line = Wire::success(
            id, co_await m_listener.serve(request.text("op", {}), request.object("args").value_or(Json())));
    } catch (const ZelkError& error) {
        line = Wire::failure(id, error);
    } catch (const std::exception& error) {
        line = Wire::failure(id, {"error", error.what()});
    }
    if (self)
        self->send(line);
}

void ServiceLink::send(const QByteArray& line)
{
    if (m_open)
        m_process.write(line);  // Qt ignores SIGPIPE, so a pipe whose reader has just died only loses the line
}

void ServiceLink::failPending()
{
    m_open = false;
    for (const auto& [id, pending] : std::exchange(m_pending, {}))
        pending.resolve(ZelkError("gone", "the zelk service stopped"));
}

}  // namespace zelk
