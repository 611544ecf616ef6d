// What the site field decides: which typed text becomes a site, what is wrong with the rest, and what to suggest.
#pragma once

#include "kit/layout/Value.h"

#include <QStringList>

namespace zelk {

class SiteList : public QObject {
public:
    /// From now on, a draft that gains a separator is committed.
    SiteList(Binding<QStringList> sites, Binding<QString> draft, Value<QStringList> known);

    /// Why the draft is not a site; empty when there is nothing to say.
    Property<QString> problem;

    /// At most five.
    QStringList suggestions() const;

    /// Moves the sites out of the draft, and leaves the rest there.
    void commit();
    /// Takes a suggestion in place of the draft.
    void add(const QString& site);
    void remove(const QString& site);

private:
    void draftChanged(const QString& draft);

    Binding<QStringList> m_sites;
    Binding<QString> m_draft;
    Value<QStringList> m_known;
    std::optional<QString> m_rejected;  // what the last commit left in the draft, until that is edited
};

}  // namespace zelk
