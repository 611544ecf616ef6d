// The user's consent to bypass for one entry, and for how long.
#pragma once

#include "core/Observe.h"
#include "core/Task.h"
#include "features/approvals/Finish.h"
#include "model/requests/BypassRequest.h"

namespace zelk {

class BypassConsent : public std::enable_shared_from_this<BypassConsent> {
public:
    struct Choice {
        qint64 seconds;  // 0: until the user turns it off
        QString label;
        bool operator==(const Choice&) const = default;
    };

    static QJsonObject refusal() { return {{"granted", false}}; }

    BypassConsent(BypassRequest request, Finish finish);

    const BypassRequest request;
    Property<qint64> duration;
    const QList<Choice> durations;
    Property<bool> understood;
    Property<bool> busy;
    Property<std::optional<QString>> problem;

    /// Of the entry as the vault has it now. Without one, the wording is a login's.
    Kind kind() const { return entry().knownKind(); }
    std::optional<CardInfo> card() const { return entry().card; }
    QString statement() const;
    bool ready() const { return understood() && !busy(); }

    Task<> confirm();
    void refuse() const { m_finish(refusal()); }

private:
    Entry entry() const;
    QJsonObject granted(const QString& auth) const;

    Finish m_finish;
};

}  // namespace zelk
