// The agents and the project folders that an entry is limited to. Every change is sent at once.
#pragma once

#include "features/entry/ShownEntry.h"

namespace zelk {

class EntryLimits {
public:
    explicit EntryLimits(std::shared_ptr<ShownEntry> subject);

    const Entry& entry() const { return m_subject->entry(); }
    bool any() const { return !entry().agents.isEmpty() || !entry().folders.isEmpty(); }
    /// The limits in one sentence.
    QString help() const;
    /// The agents that we know of and that are not named yet.
    QStringList offeredAgents() const;

    void addAgent(const QString& name) const { add("agents", &Entry::agents, name); }
    void removeAgent(const QString& name) const { remove("agents", &Entry::agents, name); }
    /// Kept with "~" for the home folder.
    void addFolder(const QString& path) const;
    void removeFolder(const QString& path) const { remove("folders", &Entry::folders, path); }

private:
    // The service replaces a list whole, so each change builds on the last list that was sent.
    void add(const QString& key, QStringList Entry::* list, const QString& item) const;
    void remove(const QString& key, QStringList Entry::* list, const QString& item) const;

    std::shared_ptr<ShownEntry> m_subject;
};

}  // namespace zelk
