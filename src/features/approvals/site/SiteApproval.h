// Whether a login may be used on a new site: the user proves that they know the domain by typing it.
#pragma once

#include "core/Observe.h"
#include "features/approvals/Finish.h"
#include "model/requests/SiteRequest.h"

namespace zelk {

class SiteApproval {
public:
    /// The new site: the labels in front of its domain, and the rest.
    struct Host {
        QString leading;
        QString strong;
        bool operator==(const Host&) const = default;
    };

    static QJsonObject refusal() { return {{"approved", false}, {"remember", false}}; }

    SiteApproval(SiteRequest request, Finish finish);

    const SiteRequest request;
    Property<QString> typed;
    Property<bool> remember = true;

    bool matches() const;
    Host host() const;
    /// What allowing will mean.
    QString caption() const;

    void allow() const;
    void refuse() const { m_finish(refusal()); }

private:
    Finish m_finish;
};

}  // namespace zelk
