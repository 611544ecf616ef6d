// Whether agents may use an entry. The policy and the scripts flag are sent at once, or wait in an edit's draft.
#pragma once

#include "features/entry/EntryDraft.h"
#include "model/Policy.h"

namespace zelk {

class EntryAccess {
public:
    /// Without a draft, the entry is only shown.
    EntryAccess(std::shared_ptr<ShownEntry> subject, std::shared_ptr<EntryDraft> draft);

    /// What the picker shows: the policy, or "bypass" while one lasts.
    QString access() const;
    QList<Policy::Option> accessOptions() const;
    void choose(const QString& choice) const;

    bool scripts() const;
    void setScripts(bool on) const;

    /// Whether there are uses to limit and to be told of.
    bool usableByAgents() const;
    /// Sent at once, also during an edit.
    void setQuiet(bool quiet) const;

private:
    static Task<> allowSudoWithoutAsking(EntryAccess access);

    bool offersBypass() const;
    void setPolicy(const QString& policy) const;

    std::shared_ptr<ShownEntry> m_subject;
    std::shared_ptr<EntryDraft> m_draft;
};

/// When and how the bypass was turned on, and until when it lasts.
QString bypassNote(const Bypass& bypass);
/// What the user agreed to, and the reason that was given.
QString bypassHelp(const Bypass& bypass);

}  // namespace zelk
