/*
 * Holds a list of open requests and checks numbered replies against it: the request must still be
 * open, and a grant must have had its password or PIN check where one is due. Requests enter
 * through asked(), and judge() takes them out as their replies are read. Those still open when the
 * service ends move to the abandoned ones, so a reply to one of them later fails the test.
 */
#include "desktop/hostile/Referee.h"

#include "desktop/hostile/Forger.h"

#include <gtest/gtest.h>

namespace zelk {

void Referee::asked(qint64 id, const QString& op, const Json& args)
{
    m_open.insert(id, {op, args});
}

void Referee::called(const QString& op, const Json& args, const QJsonValue& result)
{
    // Counted here and spent by mayBeGranted(), where a right PIN can stand in for the password.
    if (op == u"check_pin" && result["ok"].toBool())
        ++m_rightPINs;
    if (op == u"lock")
        m_lockedLaunch = m_service.launches;

    static const QStringList guardedFields{"password", "number", "cvc", "key"};
    // An unlock needs the prompt if the last lock was in the same launch: after a lock in launch
    // 3, it does in launch 3 but not in launch 4.
    const bool needsPrompt = op == u"bypass_on" || (op == u"unlock" && m_lockedLaunch == m_service.launches)
        || (op == u"secret" && guardedFields.contains(args.text("field", {})));
    EXPECT_TRUE(passwordTyped || !needsPrompt) << op.toStdString() << " was called without its check";
}

void Referee::judge()
{
    // Emptying the list as it is read keeps a reply from being judged again at the next call.
    const auto replies = std::exchange(m_service.replies, {});
    for (const auto& [id, reply] : replies.asKeyValueRange()) {
        if (id == 0)  // all requests without an id share it
            continue;
        if (!m_open.contains(id)) {
            ADD_FAILURE() << "request " << id << " was answered "
                          << (m_abandoned.contains(id) ? "to a later process" : "twice");
            continue;
        }
        // Taking the request out is what makes a second reply with this id fail above.
        const Request request = m_open.take(id);
        const Json result = reply["result"].toObject();
        for (const char* key : {"approved", "granted", "saved"}) {
            const std::optional<bool> granted = result.flag(key);
            if (!granted)
                continue;
            ++m_outcomes[request.op + (*granted ? " granted" : " refused")];
            EXPECT_TRUE(!*granted || mayBeGranted(request))
                << request.op.toStdString() << ' ' << id << " was granted without its check";
        }
    }
}

bool Referee::mayBeGranted(const Request& request)
{
    if (request.op == u"save_dialog")
        return true;
    if (request.op == u"approve_site") {
        // A site that is missing, or that ends in untypedDomain, must not be approved, even after
        // the password was typed.
        const QString domain = request.args.text("domain", request.args.text("site", {}));
        return !domain.isEmpty() && !domain.endsWith(untypedDomain);
    }
    const bool takesPIN = request.args.flag("pin", false)
        && (request.op == u"approve_command" || (request.op == u"approve" && request.args.object("change")));
    // Once the password has been typed, the right side isn't evaluated, so no PIN is spent.
    return passwordTyped || (takesPIN && m_rightPINs-- > 0);
}

void Referee::serviceEnded()
{
    // Replies that came before the end must still find their requests open, so they are judged
    // before the rest is abandoned.
    judge();
    for (const qint64 id : std::exchange(m_open, {}).keys())
        m_abandoned.insert(id);
}

void Referee::applicationEnded()
{
    judge();
    for (const auto& [id, request] : m_open.asKeyValueRange()) {
        const bool waitsForUser = request.op.startsWith("approve") || request.op == u"consent_bypass"
            || request.op == u"save_dialog" || request.op == u"mac_password";
        EXPECT_FALSE(waitsForUser) << request.op.toStdString() << ' ' << id << " was never answered";
    }
    serviceEnded();
}

}  // namespace zelk
