/*
 * Words an entry's limits as a sentence and changes them one item at a time. Nothing is kept here
 * but the shared entry: the texts read `entry()`, while a change takes the list from `expected()`,
 * edits a copy and sends it whole. A change that would alter nothing sends nothing.
 */
#include "features/entry/EntryLimits.h"

#include <QDir>

namespace zelk {
namespace {

// Needs at least one item, as the last is taken off first. "a", "b" and "c" with " and " give "a,
// b and c", and a single item comes back alone.
QString inWords(QStringList items, const QString& conjunction)
{
    const QString last = items.takeLast();
    return items.isEmpty() ? last : items.join(", ") + conjunction + last;
}

}  // namespace

EntryLimits::EntryLimits(std::shared_ptr<ShownEntry> subject)
    : m_subject(std::move(subject))
{
}

QString EntryLimits::help() const
{
    if (!any())
        return "any agent, working in any folder. optional: limit it to some projects or agents.";
    const QStringList& agents = entry().agents;
    const QStringList& folders = entry().folders;
    const QString who = agents.isEmpty() ? "any agent" : "only " + inWords(agents, " and ");
    const QString where =
        folders.isEmpty() ? "in any folder" : "working in " + inWords(folders, " or ") + " (or inside)";
    return who + ", " + where + ". to every other agent it's as if it's set to never.";
}

QStringList EntryLimits::offeredAgents() const
{
    QStringList names{"claude", "codex", "opencode", "cursor", "zed"};
    names.removeIf([this](const QString& name) { return entry().agents.contains(name); });
    return names;
}

void EntryLimits::addFolder(const QString& path) const
{
    const QString home = QDir::homePath();
    // The added slashes keep "/home/me2" from passing as a folder inside "/home/me". "/home/me/x"
    // is stored as "~/x" and the home folder itself as "~".
    const bool atHome = (path + u'/').startsWith(home + u'/');
    add("folders", &Entry::folders, atHome ? u'~' + path.sliced(home.size()) : path);
}

void EntryLimits::add(const QString& key, QStringList Entry::* list, const QString& item) const
{
    // A new item goes to the front of the list.
    const QStringList items = m_subject->expected().*list;
    if (!items.contains(item))
        m_subject->send(key, list, QStringList(item) + items);
}

void EntryLimits::remove(const QString& key, QStringList Entry::* list, const QString& item) const
{
    // Items are matched exactly, so a folder has to be given in its stored form, with "~".
    QStringList items = m_subject->expected().*list;
    if (items.removeAll(item) > 0)
        m_subject->send(key, list, items);
}

}  // namespace zelk
