// The web of a test: an HTTPS server on loopback. It is also the process's proxy, so that every host name leads to it.
#pragma once

#include <QSslConfiguration>
#include <QTcpServer>

class QSslSocket;

namespace zelk {

class WebServer : public QTcpServer {
public:
    using Answer = std::function<void(QSslSocket&)>;

    /// Makes a certificate for these hosts, which the process then trusts.
    explicit WebServer(const QStringList& hosts);
    ~WebServer() override;

    static Answer file(const QByteArray& body, int status = 200);
    static Answer redirect(const QString& location);
    /// Begins, and then says no more.
    static Answer stalling();
    /// Goes on for as long as it is listened to.
    static Answer endless(const QByteArray& beginning);

    /// By host and path, as in "example.test/favicon.ico". Anything else is not found.
    QMap<QString, Answer> pages;
    /// In order. Whatever does not come by HTTPS through the proxy is listed as "intruder".
    QStringList requests;
    QByteArray lastHeaders;

private:
    void incomingConnection(qintptr descriptor) override;
    void receive(QSslSocket& socket);

    QSslConfiguration m_identity = QSslConfiguration::defaultConfiguration();
    QSslConfiguration m_trustBefore = QSslConfiguration::defaultConfiguration();
};

}  // namespace zelk
