// Children that come and go together. In a box they count as that box's own; anywhere else they form a column.
#pragma once

#include "kit/layout/Stack.h"

namespace zelk {

class ViewGroup final : public Stack {
public:
    ViewGroup();

    /// Gives it one member for each of `sources`: the present member at that index, or for -1 a new one from
    /// `build`, which is told the position. Members left over are retired.
    void rearrange(const QList<qsizetype>& sources, const std::function<QWidget*(qsizetype)>& build);

private:
    friend Box;
    void dissolveInto(Box* host);
    static void dismiss(QWidget* member);

    Box* m_host = this;
    QList<QPointer<QWidget>> m_members;  // one for each source, so some may be null
};

}  // namespace zelk
