/*
 * Mirrors an INI file in observable properties. The constructor calls `keep` once for each
 * property, which loads the stored value over the default and then subscribes, so later changes
 * are written to the settings object. The key strings are the file's format: renaming one loses
 * the stored value.
 */
#include "system/Prefs.h"

#include "core/Environment.h"

#include <QStandardPaths>

namespace zelk {
namespace {

QString settingsFile()
{
    // A development run has its own file and so leaves the user's usual preferences alone.
    if (Environment::devHome())
        return Environment::supportDir() + "/zelk.conf";
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zelk/zelk.conf";
}

}  // namespace

Prefs::Prefs()
    : m_settings(settingsFile(), QSettings::IniFormat)
{
    keep("askBeforeQuit", askBeforeQuit);
    keep("showMenuBar", showMenuBar);
    keep("autoLock", autoLock);
    keep("settings.tab", settingsTab);
    keep("sidebar.shelf", sidebarShelf);
    keep("sidebar.folded", sidebarFolded);
    keep("updates.automatic", checksForUpdates);
    keep("updates.lastCheck", lastUpdateCheck);
}

void Prefs::keep(const QString& key, Property<bool>& property)
{
    // An exact match is required: "1" or "True" leaves the default.
    if (const QString stored = m_settings.value(key).toString(); stored == u"true" || stored == u"false")
        property = stored == u"true";
    onChange(this, std::cref(property), [this, key](bool value) { m_settings.setValue(key, value); });
}

void Prefs::keep(const QString& key, Property<QString>& property)
{
    // An absent key gives an invalid variant, and an unquoted comma in an INI file gives a string
    // list; both leave the default.
    if (const QVariant stored = m_settings.value(key); stored.typeId() == QMetaType::QString)
        property = stored.toString();
    onChange(this, std::cref(property), [this, key](const QString& value) { m_settings.setValue(key, value); });
}

}  // namespace zelk
