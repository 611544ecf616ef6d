/*
 * Keeps a list of member widgets in step with a list of sources by reusing, building and retiring
 * them, and has them laid out by the host box, which is the group itself until it is dissolved
 * into another.
 */
#include "kit/layout/ViewGroup.h"

namespace zelk {

ViewGroup::ViewGroup()
    : Stack(Qt::Vertical, {})
{
}

void ViewGroup::rearrange(const QList<qsizetype>& sources, const std::function<QWidget*(qsizetype)>& build)
{
    QList<QPointer<QWidget>> leaving = m_members;
    QList<QPointer<QWidget>> members;
    // Reused members are taken out of `leaving`, so what remains there goes. With three members,
    // sources {2, -1} keep member 2, retire 0 and 1, and build position 1.
    for (const qsizetype source : sources)
        members.append(source < 0 ? nullptr : std::exchange(leaving[source], nullptr));
    for (QWidget* member : leaving)
        dismiss(member);
    for (qsizetype position = 0; position < sources.size(); ++position) {
        if (sources[position] >= 0)
            continue;
        members[position] = build(position);
        if (members[position])
            m_host->adopt(members[position]);
    }
    m_children = m_members = members;
    m_host->invalidate();
}

void ViewGroup::dissolveInto(Box* host)
{
    m_host = host;
    hide();
    for (QWidget* member : std::as_const(m_members)) {
        if (member)
            host->adopt(member);
    }
}

void ViewGroup::dismiss(QWidget* member)
{
    // A dissolved group's members were adopted by its host, so they are retired one by one before
    // the group itself.
    if (auto* group = dynamic_cast<ViewGroup*>(member))
        group->rearrange({}, {});
    if (member)
        retire(member);
}

}  // namespace zelk
