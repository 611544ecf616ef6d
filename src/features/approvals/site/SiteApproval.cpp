/*
 * Compares the typed domain with the requested one and sends the answer through m_finish; it also
 * splits the site for display.
 */
#include "features/approvals/site/SiteApproval.h"

#include "core/Strings.h"

namespace zelk {

SiteApproval::SiteApproval(SiteRequest request, Finish finish)
    : request(std::move(request))
    , m_finish(std::move(finish))
{
}

bool SiteApproval::matches() const
{
    // Typing nothing proves nothing, so a request without a domain can only be refused.
    const QString given = withoutOuterBlanks(typed());
    // Case and outer blanks don't count: " Example.COM " matches "example.com", while
    // "login.example.com" doesn't.
    return !given.isEmpty() && given.toLower() == request.domain.toLower();
}

SiteApproval::Host SiteApproval::host() const
{
    // "login.example.com" with the domain "example.com" gives "login." and "example.com". If
    // nothing precedes the domain, or the site doesn't end in it, the whole site is the strong
    // part.
    const QString leading = request.site.endsWith(request.domain) ? request.site.chopped(request.domain.size()) : "";
    return {leading, leading.isEmpty() ? request.site : request.domain};
}

QString SiteApproval::caption() const
{
    return remember() ? "agents can then use it there like on its other sites."
                      : "allowed for the next 10 minutes only.";
}

void SiteApproval::allow() const
{
    // Return in the field calls this without looking at the match first, so the check has to be
    // here too.
    if (matches())
        m_finish({{"approved", true}, {"remember", remember()}});
}

}  // namespace zelk
