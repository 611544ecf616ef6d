// The application's own preferences. All that concerns the vault and agents lives in the service instead.
#pragma once

#include "core/Observe.h"
#include "core/Shared.h"

#include <QSettings>

namespace zelk {

/// Setting a property stores it. A stored value of the wrong kind counts as absent.
class Prefs : public QObject, public Shared<Prefs> {
public:
    Prefs();

    Property<bool> askBeforeQuit = true;
    Property<bool> showMenuBar = true;
    Property<QString> autoLock{"never"};  // or "sleep", or a number of minutes away
    Property<QString> settingsTab{"general"};
    Property<QString> sidebarShelf;
    Property<QString> sidebarFolded;
    Property<bool> checksForUpdates = true;
    Property<QString> lastUpdateCheck;  // an ISO 8601 date

private:
    void keep(const QString& key, Property<bool>& property);
    void keep(const QString& key, Property<QString>& property);

    QSettings m_settings;
};

}  // namespace zelk
