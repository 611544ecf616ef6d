/*
 * Fetches, reveals and copies what a page shows beyond the listing. Plain fields arrive through
 * `refresh` and secrets through `toggle`, each in a map of its own, and a refresh empties only the
 * map of secrets. Copying uses a text that is already revealed before it asks for one.
 */
#include "features/entry/EntryReading.h"

#include "engine/Engine.h"
#include "features/entry/EntryActions.h"
#include "system/Setup.h"

namespace zelk {

EntryReading::EntryReading(std::shared_ptr<ShownEntry> subject)
    : m_subject(std::move(subject))
{
}

Task<> EntryReading::refresh()
{
    const auto self = shared_from_this();
    // Each run takes a number. If a second refresh starts while the first awaits an answer, the
    // count goes from 1 to 2, and the first run stops when it resumes instead of writing an older
    // text.
    const int refresh = ++m_refreshes;
    // Done before the first wait, so revealed secrets disappear at once. The plain texts stay
    // until their new ones arrive.
    m_shown = QMap<QString, QString>();
    if (m_subject->isNew())
        co_return;
    for (const QString& key : Fields::plainFields(m_subject->kind())) {
        const std::optional<QString> text = co_await Engine::shared().secret(m_subject->entry().id, key);
        if (refresh != m_refreshes)
            co_return;
        m_plain.update([&](auto& plain) { plain[key] = text.value_or(QString()); });
    }
}

std::optional<QString> EntryReading::shown(SecretField field) const
{
    // Asks `contains` first, so a secret that was revealed and is empty differs from one that is
    // hidden.
    return m_shown().contains(field.key) ? std::optional(m_shown().value(field.key)) : std::nullopt;
}

Task<> EntryReading::toggle(SecretField field)
{
    const auto self = shared_from_this();
    if (shown(field)) {
        m_shown.update([&](auto& shown) { shown.remove(field.key); });
        co_return;
    }
    const QString reason = field.key == Fields::value.key ? "show the value of " : "";
    if (const std::optional<QString> text = co_await m_subject->reveal(field, reason))
        m_shown.update([&](auto& shown) { shown[field.key] = *text; });
}

Task<std::optional<QString>> EntryReading::secret(SecretField field) const
{
    if (const std::optional<QString> text = shown(field))
        co_return text;
    co_return co_await EntryActions::secret(m_subject->entry(), field.key, field.words);
}

std::optional<QString> EntryReading::value() const
{
    return m_subject->entry().secret ? shown(Fields::value) : m_subject->entry().value;
}

Task<> EntryReading::copyValue()
{
    const auto self = shared_from_this();
    // Noted before the wait, so the copy is treated by what the entry was when the copying began.
    const bool hidden = m_subject->entry().secret;
    std::optional<QString> text = value();
    if (!text)
        text = co_await secret(Fields::value);
    // Without a text nothing is copied and no "copied" mark appears.
    if (!text)
        co_return;
    // Only a hidden value is given a lifetime on the clipboard.
    Setup::copy(*text, hidden, hidden ? std::optional(Setup::secretLifetime) : std::nullopt);
    flash(valueCopied);
}

void EntryReading::copyCode(const Code& code)
{
    Setup::copy(code.code, false, Setup::codeLifetime);
    flash(codeCopied);
}

void EntryReading::flash(Property<bool>& copied)
{
    copied = true;
    // The callback holds a reference for 1.4 seconds, so `copied` has to be a member of this
    // object, not a local.
    Clock::after(this, 1400ms, [&copied] { copied = false; });
}

}  // namespace zelk
