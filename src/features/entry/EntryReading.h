// What a page knows of its entry beyond the listing: the plain fields, and the secrets that the user revealed.
#pragma once

#include "features/entry/ShownEntry.h"

#include <QMap>

namespace zelk {

class EntryReading : public QObject, public std::enable_shared_from_this<EntryReading> {
public:
    explicit EntryReading(std::shared_ptr<ShownEntry> subject);

    /// Forgets what was revealed, which may be out of date, and fetches the plain fields again.
    Task<> refresh();

    /// Empty until it has been fetched.
    QString plain(const QString& key) const { return m_plain().value(key); }

    std::optional<QString> shown(SecretField field) const;
    /// Hides a revealed secret, or reveals it behind a prompt.
    Task<> toggle(SecretField field);
    /// The secret to copy: what is revealed needs no second prompt.
    Task<std::optional<QString>> secret(SecretField field) const;

    /// A remembered value, unless it is hidden and not revealed.
    std::optional<QString> value() const;
    Task<> copyValue();
    void copyCode(const Code& code);

    Property<bool> flipped;  // the card shows its back
    Property<bool> codeCopied;
    Property<bool> valueCopied;

private:
    void flash(Property<bool>& copied);

    const std::shared_ptr<ShownEntry> m_subject;
    Property<QMap<QString, QString>> m_plain;
    Property<QMap<QString, QString>> m_shown;
    int m_refreshes = 0;
};

}  // namespace zelk
