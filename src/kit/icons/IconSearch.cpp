#include "kit/icons/IconSearch.h"

#include "core/Clock.h"
#include "kit/icons/IconRules.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>

namespace zelk::IconSearch {
namespace {

constexpr auto userAgent = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
                           "Version/26.0 Safari/605.1.15";
constexpr Duration timeOut = 6s;
constexpr int mostRedirects = 10;
constexpr int mostDeclared = 16;

/// One search's connections and cookies, which go when it ends.
struct Session : QObject {
    using QObject::QObject;

    // A child, so that pointers to the session are null by the time that its replies are destroyed.
    QNetworkAccessManager* network = new QNetworkAccessManager(this);
};

struct Answer {
    QUrl url;
    int status = 0;  // 0: there was no answer
    QUrl redirect;
    QByteArray body;
    bool cut = false;  // the body was longer than was asked for
};

OneShot<Answer> request(Session* session, const QUrl& url, qsizetype limit)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = session->network->get(request);
    reply->setReadBufferSize(limit + 1);

    const auto answer = std::make_shared<Answer>(url);
    const auto read = [=] {
        if (reply->isOpen())
            answer->body += reply->read(limit + 1 - answer->body.size());
        answer->cut = answer->body.size() > limit;
    };
    const auto accept = [=] {
        answer->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer->redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, session, [=] {
        read();
        if (answer->cut) {
            accept();
            reply->deleteLater();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, session, [=] {
        read();
        // The errors below this one are those of the connection; the later ones only restate the status.
        if (reply->error() == QNetworkReply::NoError || reply->error() >= QNetworkReply::ContentAccessDenied)
            accept();
        reply->deleteLater();
    });
    Clock::after(reply, timeOut, [reply] { reply->deleteLater(); });

    // However it ends, the reply is destroyed, which also closes its connection if it still runs.
    const OneShot<Answer> done;
    QObject::connect(reply, &QObject::destroyed, [=] { done.resolve(*answer); });
    return done;
}

/// Follows redirects by hand, so that each address is held to the same rule as the first.
Task<Answer> download(QPointer<Session> session, QUrl url, qsizetype limit)
{
    for (int hop = 0; hop <= mostRedirects && session && IconRules::mayRequest(url); ++hop) {
        const Answer answer = co_await request(session, url, limit);
        if (answer.redirect.isEmpty())
            co_return answer;
        url = url.resolved(answer.redirect);
    }
    co_return {};
}

Task<QImage> get(QPointer<Session> session, QUrl url, int minimumWidth)
{
    const Answer answer = co_await download(session, url, IconRules::largestFile);
    if (!session || answer.status != 200 || answer.cut)
        co_return {};
    co_return co_await inBackground([=] { return IconRules::decode(answer.body, minimumWidth); });
}

Task<QList<QUrl>> declared(QPointer<Session> session, QUrl home)
{
    const Answer page = co_await download(session, home, IconRules::pageBytes);
    if (!session || page.status == 0)
        co_return {};
    co_return co_await inBackground([=] { return IconRules::declared(page.body, page.url).mid(0, mostDeclared); });
}

QUrl address(const QString& host, const char* path)
{
    return {"https://" + host + path};
}

}  // namespace

Task<QImage> fetch(QString host, QPointer<QObject> owner)
{
    if (!IconRules::isHostName(host) || !IconRules::mayRequest(address(host, "/")))
        co_return {};

    const QPointer session(new Session(owner));
    const auto close = qScopeGuard([session] {
        if (session)
            session->deleteLater();
    });

    const QStringList candidates = IconRules::candidates(host);
    for (const QString& candidate : candidates) {
        if (const QImage icon = co_await get(session, address(candidate, "/apple-touch-icon.png"), 48); !icon.isNull())
            co_return icon;
        for (const QUrl& url : co_await declared(session, address(candidate, "/"))) {
            if (const QImage icon = co_await get(session, url, 32); !icon.isNull())
                co_return icon;
        }
    }
    for (const QString& candidate : candidates) {
        if (const QImage icon = co_await get(session, address(candidate, "/favicon.ico"), 16); !icon.isNull())
            co_return icon;
    }
    co_return {};
}

}  // namespace zelk::IconSearch
