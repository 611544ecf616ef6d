// One edit of an entry: what has been typed, whether it can be saved, and the patch that saves it.
#pragma once

#include "features/entry/ShownEntry.h"

#include <QMap>
#include <QSet>

namespace zelk {

class EntryDraft : public std::enable_shared_from_this<EntryDraft> {
public:
    /// The pieces of a list that is typed as one text.
    static QStringList split(const QString& text);

    explicit EntryDraft(std::shared_ptr<ShownEntry> subject);

    const ShownEntry& subject() const { return *m_subject; }

    /// Fetches the plain fields. An answer never replaces what was typed meanwhile.
    Task<> load();
    /// Starts from these texts, by field key, "name" or "sites".
    void prefill(const QMap<QString, QString>& texts);

    Property<QString> name;
    Property<QString> username;
    Property<QString> sites;
    Property<QString> siteDraft;  // typed into the site field, and not a site of the list yet
    Property<QString> apps;
    Property<QString> policy;
    Property<bool> scripts;
    Property<QString> about;  // the notes of a key or a value

    Property<QString> twoFactor;  // "app", "delivered" or "none"
    Property<QString> otp;
    Property<std::optional<QString>> otpFrom;
    Property<bool> removeOTP;
    Property<bool> replacingOTP;

    Property<bool> valueHidden;
    Property<QStringList> commands;

    /// The key of the field that has the keyboard, or is to take it.
    Property<QString> focus;
    /// Why the last attempt to save failed.
    Property<std::optional<QString>> error;

    // The password and the fields of the entry's kind, by key.

    QString value(const QString& key) const { return m_values().value(key); }
    /// Takes what the user typed, tidied.
    void type(const QString& key, const QString& text);

    /// Whether the input of a secret shows its text instead of dots.
    bool showing(SecretField field) const { return m_showing().contains(field.key); }
    /// Whether the input is empty while the entry has this secret.
    bool keepsSaved(SecretField field) const { return m_subject->has(field.key) && value(field.key).isEmpty(); }
    /// Shows or hides the input's text. An empty input is first filled with the saved secret, behind a prompt.
    Task<> toggleDraft(SecretField field);
    Task<> showSaved(SecretField field);

    void generatePassword();
    void addApp(const QString& id);

    /// The brand of the typed number, else of the saved card.
    QString brandTyped() const;

    // Saving.

    bool dirty() const;
    /// The typed fields that differ from what is stored. An empty secret is no change.
    QMap<QString, QString> changed() const;
    std::optional<QString> newPassword() const;
    /// What a new entry still lacks.
    std::optional<QString> missing() const;
    /// The name; for a card without one, its brand and last digits.
    QString effectiveName() const;

    /// Moves the site draft into the sites and checks what can be checked here. False, with `error`, if it's wrong.
    bool validate();
    /// For the service's "upsert", once `validate` has passed.
    QJsonObject patch() const;

private:
    using Values = QMap<QString, QString>;

    struct Snapshot {
        QString name;
        QString username;
        QString sites;
        QString apps;
        QString policy;
        QString twoFactor;
        bool scripts = false;
        bool valueHidden = false;
        QStringList commands;

        bool operator==(const Snapshot&) const = default;
    };

    Snapshot snapshot() const;
    /// Notes a field's stored text, and puts it into the field unless the user has changed that.
    void take(const QString& key, const QString& text);
    void set(const QString& key, const QString& text);

    QString tidy(const QString& key, const QString& text) const;
    void guessFromKey(const std::optional<QString>& variable);
    /// The suggestion, unless the user has put something of their own into the field.
    std::optional<QString> guess(const QString& field, const QString& current, const QString& suggestion);

    std::optional<QString> takeSiteDraft();
    std::optional<QString> cardProblem() const;
    QJsonObject fieldsPatch() const;
    void addLogin(QJsonObject& patch) const;

    const std::shared_ptr<ShownEntry> m_subject;
    Snapshot m_original;
    Property<Values> m_values;
    Values m_loaded;
    Values m_guessed;  // what the editor itself last filled in
    QString m_aboutLoaded;
    Property<QSet<QString>> m_showing;
};

}  // namespace zelk
