// How an edit begins, and how stored texts find their way into it.
#include "features/entry/EntryDraft.h"

#include "engine/Engine.h"
#include "features/entry/PasswordGenerator.h"

#include <QRegularExpression>

namespace zelk {

// Runs of separators give no empty pieces, so "a.com, b.com" comes back as two texts. That undoes
// the join with ", " that the constructor, `addApp` and `takeSiteDraft` use.
QStringList EntryDraft::split(const QString& text)
{
    static const QRegularExpression separators("[, \n]");
    return text.split(separators, Qt::SkipEmptyParts);
}

EntryDraft::EntryDraft(std::shared_ptr<ShownEntry> subject)
    : m_subject(std::move(subject))
{
    // The fields start from `expected()`, the same source that `EntryLimits` builds its changes
    // on.
    const Entry entry = m_subject->expected();
    name = entry.name;
    username = entry.username.value_or(QString());
    sites = entry.sites.join(", ");
    apps = entry.apps.join(", ");
    policy = entry.policy;
    scripts = entry.scripts;
    // Saving with any other method drops the stored code, which must only happen by the user's choice.
    const bool otherMethod = !entry.totp && (entry.twoFactor == u"delivered" || entry.twoFactor == u"none");
    twoFactor = otherMethod ? *entry.twoFactor : "app";
    valueHidden = entry.secret;
    commands = entry.commands;
    // The value and the expiry come with the listing. Going through `take` records them as loaded
    // too, so `changed` doesn't report them until they are edited.
    if (entry.value)
        take(Fields::value.key, *entry.value);
    if (entry.card && entry.card->expiry)
        take(Fields::expiry, *entry.card->expiry);
    // Has to come after all the assignments above, or an untouched draft would count as dirty.
    m_original = snapshot();
}

Task<> EntryDraft::load()
{
    // Keeps the draft alive while an answer is awaited, even if the edit ends and its owner lets
    // go.
    const auto self = shared_from_this();
    if (m_subject->isNew())
        co_return;
    for (const QString& key : Fields::plainFields(m_subject->kind())) {
        const QString text = (co_await Engine::shared().secret(m_subject->entry().id, key)).value_or(QString());
        // These remarks live in `about` instead of `m_values`, but follow the rule of `take`: the
        // stored text moves in only if `about` still equals what was loaded before.
        if (key != Fields::notes)
            take(key, text);
        else if (about() == std::exchange(m_aboutLoaded, text))
            about = text;
    }
}

void EntryDraft::prefill(const QMap<QString, QString>& texts)
{
    // Name and sites become part of the baseline, so on their own they don't make the draft dirty.
    // The other texts are typed after the snapshot and do count as changes.
    name = texts.value("name", name());
    sites = texts.value("sites", sites());
    m_original = snapshot();
    QStringList keys = texts.keys();
    std::ranges::reverse(keys);  // the number's brand decides how long the CVC may be
    for (const QString& key : keys) {
        if (key != u"name" && key != u"sites")
            type(key, texts[key]);
    }
}

Task<> EntryDraft::toggleDraft(SecretField field)
{
    // There are three cases: a visible text is hidden, an empty input with a stored secret is
    // filled first, and anything else is simply shown.
    if (showing(field))
        m_showing.update([&](auto& keys) { keys.remove(field.key); });
    else if (keepsSaved(field))
        co_await showSaved(field);
    else
        m_showing.update([&](auto& keys) { keys.insert(field.key); });
}

Task<> EntryDraft::showSaved(SecretField field)
{
    const auto self = shared_from_this();
    const std::optional<QString> saved = co_await m_subject->reveal(field);
    if (!saved)
        co_return;
    const Batch batch;
    // Typed numbers are kept grouped, so the stored one is grouped as well. Otherwise the spaces
    // alone would make it look changed.
    const QString text = field.key == Fields::number.key ? CardInfo::grouped(*saved) : *saved;
    m_loaded[field.key] = text;
    // The user may have typed while the prompt was open, and that text stays.
    if (value(field.key).isEmpty())
        set(field.key, text);
    m_showing.update([&](auto& keys) { keys.insert(field.key); });
}

void EntryDraft::generatePassword()
{
    if (const std::optional<QString> password = PasswordGenerator::generate()) {
        set(Fields::password.key, *password);
        m_showing.update([](auto& keys) { keys.insert(Fields::password.key); });
    }
}

void EntryDraft::addApp(const QString& id)
{
    QStringList ids = split(apps());
    if (!ids.contains(id))
        ids.append(id);
    apps = ids.join(", ");
}

EntryDraft::Snapshot EntryDraft::snapshot() const
{
    return {name(), username(), sites(), apps(), policy(), twoFactor(), scripts(), valueHidden(), commands()};
}

// The snapshot covers only the plain properties, so the one-time code choices, the keyed fields,
// the remarks and a half-typed site are checked separately. Spaces alone in the code or the site
// draft don't count.
bool EntryDraft::dirty() const
{
    return snapshot() != m_original || newPassword() || !otp().trimmed().isEmpty() || otpFrom() || removeOTP()
        || !changed().isEmpty() || about() != m_aboutLoaded || !siteDraft().trimmed().isEmpty();
}

// The password is left out because `newPassword` reports it. Clearing a stored cardholder is a
// change to empty text, while clearing the CVC is none.
QMap<QString, QString> EntryDraft::changed() const
{
    Values changes = m_values();
    changes.remove(Fields::password.key);
    changes.removeIf([this](Values::iterator field) {
        const bool secret = std::ranges::count(Fields::secretFields, field.key()) > 0;
        return *field == m_loaded.value(field.key()) || (secret && field->isEmpty());
    });
    return changes;
}

std::optional<QString> EntryDraft::newPassword() const
{
    const QString typed = value(Fields::password.key);
    return typed.isEmpty() || typed == m_loaded.value(Fields::password.key) ? std::nullopt : std::optional(typed);
}

// With "" loaded and "" in the field, a stored "AB" is filled in. If the user has typed "X"
// meanwhile, "X" stays and only `m_loaded` becomes "AB", so later comparisons use the stored text.
void EntryDraft::take(const QString& key, const QString& text)
{
    if (value(key) == std::exchange(m_loaded[key], text))
        set(key, text);
}

void EntryDraft::set(const QString& key, const QString& text)
{
    m_values.update([&](Values& values) { values[key] = text; });
}

}  // namespace zelk
