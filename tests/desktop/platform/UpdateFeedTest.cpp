/*
 * Runs a TLS server inside the test, with a certificate the openssl program makes for this run,
 * and reads a release feed from it through HttpsFeed. Each read sets the body the server will send
 * and boils the outcome down to one string: version and page on success, the error's code on
 * failure. The order of the reads matters, since the process-wide TLS configuration is changed
 * after the first one and stays changed.
 */
#include "core/ZelkError.h"
#include "desktop/fixture/Program.h"
#include "platform/linux/HttpsFeed.h"
#include "support/Printing.h"
#include "support/Sandbox.h"
#include "support/Waiting.h"

#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

namespace zelk {
namespace {

TEST(UpdateFeed, IsReadOnlyFromATrustedHttpsServer)
{
    const Sandbox home;
    Program openssl("openssl",
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", home.path("key"), "-out",
            home.path("certificate")},
        QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(openssl.exitCode(), 0);
    const QSslCertificate certificate(contentsOf(home.path("certificate")));

    QSslConfiguration serving;
    serving.setLocalCertificate(certificate);
    serving.setPrivateKey(QSslKey(contentsOf(home.path("key")), QSsl::Rsa));
    serving.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer server;
    server.setSslConfiguration(serving);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Both handlers below see this variable by reference, so a response carries whatever body was
    // set last before its request came in.
    QByteArray body;
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [socket, &body] {
            // A request counts as complete once the bytes just read end in the blank line that
            // closes its headers.
            if (socket->readAll().endsWith("\r\n\r\n"))
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        });
    });
    const auto read = [&](const QString& scheme, const QByteArray& feed) -> QString {
        body = feed;
        try {
            const Release release =
                await(HttpsFeed(scheme + "://localhost:" + QString::number(server.serverPort())).latest());
            return release.version + ' ' + release.page.toString();
        } catch (const ZelkError& error) {
            return error.code;
        }
    };

    const QByteArray good = R"({"version": "1.2.0", "page": "https://example.com/1.2.0"})";
    EXPECT_EQ(read("https", good), "update");  // nobody vouches for the certificate yet
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);

    // The same feed as before now gets through, so the refusal above was about the certificate and
    // not the content.
    EXPECT_EQ(read("https", good), "1.2.0 https://example.com/1.2.0");
    EXPECT_EQ(read("http", good), "update");
    EXPECT_EQ(read("https", R"({"version": "1.2.0", "page": "file:///bin/sh"})"), "update");
    EXPECT_EQ(read("https", "<html>"), "update");
    // JSON allows trailing spaces, so these 1,048,576 extra bytes leave the feed valid and its
    // size alone gets it refused.
    EXPECT_EQ(read("https", good + QByteArray(1 << 20, ' ')), "update");
}

}  // namespace
}  // namespace zelk
