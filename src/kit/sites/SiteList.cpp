/*
 * Turns typed text into a list of unique hosts. Each edit of the draft arrives in `draftChanged`,
 * which commits as soon as a separator appears; `commit` moves what `Domain::normalize` accepts
 * into the sites and writes the rest back to the draft. That write comes back as a change too, and
 * `m_rejected` is how it is told from the user's typing.
 */
#include "kit/sites/SiteList.h"

#include "core/Strings.h"
#include "model/Domain.h"

#include <QRegularExpression>

namespace zelk {
namespace {

constexpr qsizetype mostSuggestions = 5;

const QRegularExpression& separator()
{
    static const QRegularExpression form("[, \n\t;]");
    return form;
}

/// Whether it could be a site but for its ending.
bool isWord(const QString& text)
{
    // No dot is allowed, so a text with an ending is never a word. `\z` also refuses a trailing
    // line break, which `$` would let pass.
    static const QRegularExpression form(R"(\A[\p{L}\p{M}\p{N}-]+\z)");
    return form.match(text).hasMatch();
}

QString problemWith(const QString& piece)
{
    if (isWord(piece))
        return "add its ending, like " + piece.toLower() + u'.' + Domain::endings().first();
    return "“" + piece + "” isn't a website";
}

bool completes(const QString& host, const QString& typed)
{
    // "git" finds "github.com" by its start and "my.github.com" by a later label. Once a dot is
    // typed only the start counts, so "github.c" no longer finds "my.github.com".
    return host.startsWith(typed) || (!typed.contains(u'.') && host.contains(u'.' + typed));
}

}  // namespace

SiteList::SiteList(Binding<QStringList> sites, Binding<QString> draft, Value<QStringList> known)
    : m_sites(std::move(sites))
    , m_draft(std::move(draft))
    , m_known(std::move(known))
{
    onChange(this, m_draft.get, [this](const QString& text) { draftChanged(text); });
}

QStringList SiteList::suggestions() const
{
    const QString typed = m_draft.get().trimmed().toLower();
    if (typed.isEmpty())
        return {};

    const QStringList chosen = m_sites.get();
    QStringList offered;
    const auto offer = [&](const QString& site) {
        if (offered.size() < mostSuggestions && !chosen.contains(site) && !offered.contains(site))
            offered.append(site);
    };
    // The order is the ranking, as the limit cuts off whatever comes last: first the typed text as
    // a host, then known hosts, then guessed endings.
    if (const auto host = Domain::normalize(typed))
        offer(*host);
    for (const QString& host : m_known()) {
        if (completes(host, typed))
            offer(host);
    }
    if (isWord(typed) && characterCount(typed) >= 2) {
        for (const QString& ending : Domain::endings())
            offer(typed + u'.' + ending);
    }
    return offered;
}

void SiteList::commit()
{
    const QStringList before = m_sites.get();
    QStringList sites = before;
    QStringList rejected;
    // A site that is already listed is dropped silently: it is neither added again nor reported as
    // a problem.
    for (const QString& piece : m_draft.get().split(separator(), Qt::SkipEmptyParts)) {
        if (const auto host = Domain::normalize(piece); !host)
            rejected.append(piece);
        else if (!sites.contains(*host))
            sites.append(*host);
    }

    const Batch batch;
    // Must be set before the draft is written, or `draftChanged` would take the remainder for an
    // edit. Two rejected pieces are joined by a space, itself a separator, so that would even
    // commit again.
    m_rejected = rejected.join(u' ');
    if (sites != before)
        m_sites.set(sites);
    m_draft.set(*m_rejected);
    problem = rejected.isEmpty() ? QString() : problemWith(rejected.first());
}

void SiteList::add(const QString& site)
{
    const Batch batch;
    if (QStringList sites = m_sites.get(); !sites.contains(site))
        m_sites.set(sites << site);
    m_draft.set({});
    problem = QString();
}

void SiteList::remove(const QString& site)
{
    QStringList sites = m_sites.get();
    sites.removeAll(site);
    m_sites.set(sites);
}

void SiteList::draftChanged(const QString& draft)
{
    if (draft == m_rejected)  // a commit's own doing, which must not take away that commit's message
        return;
    // From here on the text counts as the user's own, even if it is later typed back to what the
    // commit had left.
    m_rejected.reset();
    if (draft.contains(separator()))
        commit();
    else
        problem = QString();
}

}  // namespace zelk
