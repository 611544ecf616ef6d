#include "kit/WebServer.h"

#include <QNetworkProxy>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>

namespace zelk {
namespace {

QByteArray head(int status, const QByteArray& headers)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n" + headers + "\r\n\r\n";
}

}  // namespace

WebServer::WebServer(const QStringList& hosts)
{
    QProcess openssl;
    openssl.start("openssl",
        QProcess::splitCommand("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout - -subj /CN=test "
                               "-addext subjectAltName=DNS:"
            + hosts.join(",DNS:")));
    openssl.waitForFinished();
    const QByteArray pem = openssl.readAllStandardOutput();
    const QSslCertificate certificate(pem);
    if (certificate.isNull() || !listen(QHostAddress::LocalHost))
        qFatal("no web server: %s", openssl.readAllStandardError().constData());

    m_identity.setLocalCertificate(certificate);
    m_identity.setPrivateKey(QSslKey(pem, QSsl::Ec));
    m_identity.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslConfiguration trust = m_trustBefore;
    trust.setCaCertificates({certificate});
    QSslConfiguration::setDefaultConfiguration(trust);
    QNetworkProxy::setApplicationProxy({QNetworkProxy::HttpProxy, "127.0.0.1", serverPort()});
}

WebServer::~WebServer()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QSslConfiguration::setDefaultConfiguration(m_trustBefore);
}

WebServer::Answer WebServer::file(const QByteArray& body, int status)
{
    return [=](QSslSocket& socket) {
        socket.write(head(status, "Content-Length: " + QByteArray::number(body.size())) + body);
    };
}

WebServer::Answer WebServer::redirect(const QString& location)
{
    return [=](QSslSocket& socket) { socket.write(head(302, "Content-Length: 0\r\nLocation: " + location.toUtf8())); };
}

WebServer::Answer WebServer::stalling()
{
    return [](QSslSocket& socket) { socket.write(head(200, "Content-Length: 100") + "so far"); };
}

WebServer::Answer WebServer::endless(const QByteArray& beginning)
{
    return [=](QSslSocket& socket) {
        socket.write(head(200, "Connection: close") + beginning);
        connect(&socket, &QSslSocket::encryptedBytesWritten, &socket, [&socket] {
            if (socket.bytesToWrite() + socket.encryptedBytesToWrite() == 0)
                socket.write(QByteArray(1 << 16, ' '));
        });
    };
}

void WebServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setSslConfiguration(m_identity);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { receive(*socket); });
}

void WebServer::receive(QSslSocket& socket)
{
    const QByteArray waiting = socket.peek(socket.bytesAvailable());
    if (!socket.isEncrypted() && !waiting.startsWith("CONNECT ")) {
        requests.append("intruder");
        return socket.abort();
    }
    if (!waiting.endsWith("\r\n\r\n"))
        return;

    const QString target = QString::fromUtf8(socket.readAll()).section(u' ', 1, 1);
    if (!socket.isEncrypted()) {
        socket.setObjectName(target.section(u':', 0, 0));
        socket.write(head(200, "Via: test"));
        socket.flush();
        return socket.startServerEncryption();
    }
    lastHeaders = waiting;
    requests.append(socket.objectName() + target);
    pages.value(requests.last(), file("not here", 404))(socket);
}

}  // namespace zelk
