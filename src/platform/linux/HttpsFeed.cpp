/*
 * Downloads a small JSON document in the background and turns it into a release. latest() hands a
 * copy of the address to the task, so the work doesn't depend on the feed object. fetch() checks
 * the address before the transfer and the fields after it, and reports what it rejects as a
 * ZelkError.
 */
#include "platform/linux/HttpsFeed.h"

#include "core/Json.h"
#include "core/ZelkError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace zelk {
namespace {

constexpr qint64 largestFeed = 64 * 1024;
constexpr int timeoutMs = 30'000;

// Runs on a thread of its own, since a first TLS connection spends a long time loading the system's certificates.
QByteArray download(const QUrl& address)
{
    QNetworkAccessManager network;
    network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    network.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(QNetworkRequest(address));

    // The transfer needs an event loop to make progress, so this one runs until the reply has
    // finished.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        // Nothing is read before the end, so this counts the whole body so far. abort() also
        // finishes the reply, with an error that is thrown below.
        if (reply->bytesAvailable() > largestFeed)
            reply->abort();
    });
    loop.exec();
    if (reply->error() != QNetworkReply::NoError)
        throw ZelkError("update", reply->errorString());
    return reply->readAll();
}

Release fetch(const QUrl& address)
{
    if (address.scheme() != "https")
        throw ZelkError("update", "the update feed has no HTTPS address");
    // Text that doesn't parse becomes an empty object and fails the version check below.
    const Json feed = Json::parse(download(address)).value_or(Json());
    const Release release{feed.text("version", {}), QUrl(feed.text("page", {}))};
    if (release.version.isEmpty() || release.page.scheme() != "https")
        throw ZelkError("update", "the update feed can't be read");
    return release;
}

}  // namespace

Task<Release> HttpsFeed::latest()
{
    return inBackground([address = m_address] { return fetch(address); });
}

}  // namespace zelk
