// Pages under a bar of symbols and titles.
#pragma once

#include "kit/layout/Dynamic.h"

namespace zelk {

struct Tab {
    QString value;
    QString title;
    QString symbol;
    Build content;
};

/// A page is built when its tab is first chosen, and keeps its state while hidden.
/// A selection that is none of the tabs shows the first.
View tabView(const QList<Tab>& tabs, Binding<QString> selection);

}  // namespace zelk
