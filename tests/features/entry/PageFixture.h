// A vault with an entry of each kind, and a pane that shows the routed entry's page as the main window does.
#pragma once

#include "support/ShellWorld.h"
#include "support/Ui.h"

namespace zelk {

struct PageWorld : ShellWorld {
    PageWorld();
    ~PageWorld();

    void show(const QString& id);
    void edit(const QString& id);
    void create(Kind kind);
    /// Clicks, and waits for all that follows.
    void click(const QString& name, int index = 0);
    void settle();

    /// The service changes keys of an entry, and says so.
    void modify(const QString& id, const QJsonObject& changes);
    /// The service stores a new entry as "new" with this name, and lists it from then on.
    void storesNewAs(const QString& name);
    QList<QJsonObject> patches() const;
    QStringList reasons() { return platform.authenticator().reasons(); }

    QJsonArray listed;
    /// By "id.field".
    QJsonObject secrets;
    std::optional<Ui> page;
};

struct PageTest : testing::Test, PageWorld {};

}  // namespace zelk
