/*
 * Answers what the access picker shows and carries out what is chosen in it. Reads prefer the
 * draft, then the expected entry; policy and scripts are written to the same place, while bypass
 * and quiet go past the draft. An active bypass hides the policy, so choosing a policy has to end
 * the bypass as well.
 */
#include "features/entry/EntryAccess.h"

#include "core/Dates.h"
#include "features/entry/EntryActions.h"
#include "system/Auth.h"

namespace zelk {
namespace {

Task<> endBypass(std::shared_ptr<ShownEntry> subject)
{
    if (subject->activeBypass())
        co_await EntryActions::turnOffBypass(subject->entry().id);
}

}  // namespace

EntryAccess::EntryAccess(std::shared_ptr<ShownEntry> subject, std::shared_ptr<EntryDraft> draft)
    : m_subject(std::move(subject))
    , m_draft(std::move(draft))
{
}

QString EntryAccess::access() const
{
    if (m_subject->activeBypass())
        return "bypass";
    const QString policy = m_draft ? m_draft->policy() : m_subject->expected().policy;
    // A kind that doesn't offer "auto" may still carry it as its policy; it is shown as "ask" so
    // that the picker has a matching option.
    return policy == u"auto" && !offersAuto(m_subject->kind()) ? "ask" : policy;
}

QList<Policy::Option> EntryAccess::accessOptions() const
{
    QList<Policy::Option> options = Policy::options(m_subject->kind());
    if (offersBypass())
        options.append(Policy::Option{"bypass", "Bypass"});
    return options;
}

void EntryAccess::choose(const QString& choice) const
{
    // For a Mac entry, moving to "auto" needs a confirmation first. With a bypass on, access() is
    // "bypass", so this branch is taken even if the policy underneath is "auto" already.
    if (m_subject->kind() == Kind::mac && choice == u"auto" && access() != u"auto") {
        allowSudoWithoutAsking(*this);
    } else if (choice != u"bypass") {
        // Without this, access() would go on saying "bypass" whatever policy was picked.
        endBypass(m_subject);
        setPolicy(choice);
    } else if (!m_subject->activeBypass()) {
        // The policy is left as it is, so it shows again when the bypass ends.
        EntryActions::turnOnBypass(m_subject->entry());
    }
}

bool EntryAccess::scripts() const
{
    return m_draft ? m_draft->scripts() : m_subject->expected().scripts;
}

void EntryAccess::setScripts(bool on) const
{
    if (m_draft)
        m_draft->scripts = on;
    else
        m_subject->send("scripts", &Entry::scripts, on);
}

bool EntryAccess::usableByAgents() const
{
    return offersBypass() && access() != u"never";
}

void EntryAccess::setQuiet(bool quiet) const
{
    m_subject->send("quiet", &Entry::quiet, quiet);
}

// The access is taken by value: the copy shares the subject and the draft and keeps them alive
// while the prompt is open.
Task<> EntryAccess::allowSudoWithoutAsking(EntryAccess access)
{
    if (!co_await Auth::confirm("let agents run sudo commands without asking"))
        co_return;
    // This comes after the confirmation, so declining leaves both the bypass and the policy alone.
    co_await endBypass(access.m_subject);
    access.setPolicy("auto");
}

bool EntryAccess::offersBypass() const
{
    // A new entry, one with a library and a plain value have no bypass; usableByAgents() builds on
    // the same test.
    return !m_subject->isNew() && !m_subject->entry().library && m_subject->kind() != Kind::value;
}

void EntryAccess::setPolicy(const QString& policy) const
{
    if (m_draft)
        m_draft->policy = policy;
    else
        m_subject->send("policy", &Entry::policy, policy);
}

QString bypassNote(const Bypass& bypass)
{
    const QString how = bypass.auth == u"touch_id" ? "Touch ID" : "Mac password";
    const QString end = bypass.until ? "until " + Dates::format(*bypass.until, "yMMMdjmm") : "until you turn it off";
    const QString asker = bypass.askedBy ? ", " + *bypass.askedBy + " asked" : QString();
    return "you turned it on " + Dates::relative(bypass.at) + " with " + how + ", " + end + asker;
}

QString bypassHelp(const Bypass& bypass)
{
    const QString statement = "“" + bypass.statement + "”";
    return bypass.reason ? statement + u'\n' + bypass.askedBy.value_or("the agent") + ": " + *bypass.reason : statement;
}

}  // namespace zelk
