// What becomes of a card's or a key's fields as they are typed.
#include "features/entry/EntryDraft.h"

#include "core/Strings.h"
#include "model/CardInput.h"
#include "model/KeyHint.h"

#include <QRegularExpression>

namespace zelk {
namespace {

// Digits beyond the last length that `lengths` gives for them are cut off. That list must hold at
// least one length even for an empty text, since `last()` needs an element.
QString tidyNumber(const QString& text)
{
    const QString digits = CardInput::digits(text);
    return CardInfo::grouped(digits.left(CardInput::lengths(digits).last()));
}

QString tidyCardholder(const QString& text)
{
    // Letters, combining marks, spaces, full stops, apostrophes and hyphens stay.
    static const QRegularExpression notInAName(R"([^\p{L}\p{M} .'-])");
    // Leading spaces go and inner runs shrink to one, so "  ANN  LEE" becomes "ANN LEE". One space
    // at the end survives, or the next word could not be begun.
    static const QRegularExpression spareSpaces("^ +|(?<= ) +");
    constexpr int longest = 26;
    return characters(QString(text).remove(notInAName)).mid(0, longest).join(QString()).remove(spareSpaces);
}

}  // namespace

QString EntryDraft::brandTyped() const
{
    const QString digits = CardInput::digits(value(Fields::number.key));
    return digits.isEmpty() ? m_subject->entry().card.value_or(CardInfo()).brand : CardInfo::brandOf(digits);
}

void EntryDraft::type(const QString& key, const QString& text)
{
    const Batch batch;
    // A new key text is cleaned of what was pasted around it, and may bring a variable name along.
    // An empty or unchanged text takes the ordinary path below and starts no guessing.
    if (key == Fields::apiKey.key && !text.isEmpty() && text != value(key)) {
        const KeyHint::Cleaned pasted = KeyHint::clean(text);
        set(key, pasted.key);
        guessFromKey(pasted.env);
        return;
    }
    set(key, tidy(key, text));
    if (key == Fields::number.key)  // another brand may have a shorter code
        set(Fields::cvc.key, tidy(Fields::cvc.key, value(Fields::cvc.key)));
}

QString EntryDraft::tidy(const QString& key, const QString& text) const
{
    // What is stored stays as it is, even if it could not have been typed here.
    if (text == m_loaded.value(key))
        return text;
    if (key == Fields::number.key)
        return tidyNumber(text);
    // `value(key)` is still the text before this keystroke, so `tidy` has to run before `set`.
    if (key == Fields::expiry)
        return CardInput::expiry(text, value(key));
    // Depends on the number already being stored, which is why `type` sets the number before it
    // tidies the CVC again. "1234" shrinks to "123" when the brand is no longer American Express.
    if (key == Fields::cvc.key)
        return CardInput::digits(text).left(brandTyped() == u"American Express" ? 4 : 3);
    if (key == Fields::cardholder)
        return tidyCardholder(text);
    if (key == Fields::postalCode)
        return CardInput::postal(text);
    return key == Fields::env ? KeyHint::envName(text) : text;
}

void EntryDraft::guessFromKey(const std::optional<QString>& variable)
{
    const auto suggestVariable = [this](const QString& suggestion) {
        if (const auto guessed = guess(Fields::env, value(Fields::env), KeyHint::envName(suggestion)))
            set(Fields::env, *guessed);
    };
    if (variable)
        suggestVariable(*variable);

    // Reads the key that `type` has just set. If it is recognised, its own variable is suggested
    // last and can replace the pasted one, which `guess` still counts as the editor's.
    const std::optional<KeyHint> hint = KeyHint::of(value(Fields::apiKey.key));
    if (!hint)
        return;
    if (const auto guessed = guess("name", name().trimmed(), hint->provider + u' ' + hint->what))
        name = *guessed;
    // Splitting and joining evens out the spacing, so that alone doesn't make a guessed site look
    // typed.
    if (const auto guessed = guess("site", split(sites()).join(", "), hint->site))
        sites = *guessed;
    suggestVariable(hint->env);
}

// If the editor filled in "A" and a second key suggests "B", "A" is replaced. Had the user changed
// it to "Mine", or had the text been stored before, it would differ from `m_guessed` and stay.
std::optional<QString> EntryDraft::guess(const QString& field, const QString& current, const QString& suggestion)
{
    const bool typedByUser = !current.isEmpty() && current != m_guessed.value(field);
    if (typedByUser || current == suggestion)
        return std::nullopt;
    return m_guessed[field] = suggestion;
}

}  // namespace zelk
