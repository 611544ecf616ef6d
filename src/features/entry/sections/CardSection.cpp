// A payment card: its picture, which follows what is typed or revealed, and its rows.
#include "features/entry/sections/Rows.h"
#include "kit/cards/CardBadge.h"
#include "kit/cards/CardFace.h"
#include "kit/layout/Fading.h"
#include "model/CardInput.h"

namespace zelk::Sections {
namespace {

// An entry without card data yields an empty `CardInfo`, so callers can read the brand, the last
// four digits and the expiry without a check of their own.
CardInfo savedCard(const Detail& detail)
{
    return detail->subject->entry().card.value_or(CardInfo());
}

// Fills one look from either of two sources, the draft during an edit and the reading otherwise,
// then derives the rest the same way for both. `cardFace` passes it on as a function, so what is
// read here is what the picture follows.
CardDetails lookOf(const Detail& detail)
{
    CardDetails look;
    if (const Edit& edit = detail->draft()) {
        const QString cvc = edit->value(Fields::cvc.key);
        look.digits = edit->value(Fields::number.key);
        look.title = edit->effectiveName();
        look.holder = edit->value(Fields::cardholder);
        look.expiry = edit->value(Fields::expiry);
        // A hidden CVC still shows how much is typed: "123" becomes three dots, and an empty field
        // stays empty.
        look.cvc = edit->showing(Fields::cvc) ? cvc : QString(cvc.size(), u'•');
        // The picture turns to its back for as long as the CVC field has the focus. Outside an
        // edit, clicks decide.
        look.back = edit->focus() == Fields::cvc.key;
        look.placeholders = true;
    } else {
        const EntryReading& reading = *detail->reading;
        look.digits = reading.shown(Fields::number).value_or(QString());
        look.title = detail->name();
        look.holder = reading.plain(Fields::cardholder);
        look.expiry = savedCard(detail).expiry.value_or(QString());
        look.cvc = reading.shown(Fields::cvc).value_or(QString());
        look.back = reading.flipped();
    }
    // Has to come before the brand, which is judged on the same digits that the picture gets.
    look.digits = CardInput::digits(look.digits);
    // Without digits, as when a saved number hasn't been revealed, the brand comes from the stored
    // card. Once there are some, they decide, even against the stored brand.
    look.brand = look.digits.isEmpty() ? savedCard(detail).brand : CardInfo::brandOf(look.digits);
    look.last4 = savedCard(detail).last4;
    look.expired = CardInput::expiryNote(look.expiry).value_or(CardInput::ExpiryNote()).expired;
    return look;
}

View numberVerdict(const CardInput::Status& status)
{
    // A number that is still too short is told what it lacks, so a `more` of 4 reads "4 to go",
    // and isn't called wrong. An empty field leaves the switch and gets an empty view.
    switch (status.state) {
    case CardInput::Status::needs:
        return text(QString::number(status.more) + " to go")
            .font(Font::callout.tabular())
            .ink(Ink::tertiary)
            .hugWidth();
    case CardInput::Status::valid:
        return fading(symbol("checkmark.circle.fill").ink(Tint::green), {.scale = 0});
    case CardInput::Status::invalid:
        return label("check the digits", "exclamationmark.circle.fill")
            .font(Font::callout)
            .ink(Ink::red)
            .hugWidth()
            .help("a card number's last digit checks the others; this one doesn't add up");
    case CardInput::Status::empty:
        break;
    }
    return {};
}

View numberStatus(const Edit& edit)
{
    const auto number = [=] { return edit->value(Fields::number.key); };
    // Passed to the badge as a function, so the brand can change with further digits while the
    // badge stays in place.
    const auto brand = [=] { return edit->brandTyped(); };
    const auto badge = [=] {
        // Its square is taller than the row, which must not grow with the first digit.
        const auto help = [=] { return brand() == u"Card" ? "a card brand zelk doesn't know" : brand(); };
        return fading(CardBadge(brand, 30).padding(6, -3, 0, -3).help(help), {.scale = 0});
    };
    return group(when([=] { return !number().isEmpty(); }, badge),
        switchOn([=] { return CardInput::status(number()); }, numberVerdict));
}

// Takes the expiry as a function, so that typed text and a saved date share it. An expired card
// says so in red, whatever ink the caller chose. A text that yields no note, such as a half-typed
// date, shows nothing.
View expiryNote(const Value<QString>& expiry, Color ink)
{
    return whenSome([=] { return CardInput::expiryNote(expiry()); },
        [=](const CardInput::ExpiryNote& note) {
            return text(note.expired ? "expired" : note.label).ink(note.expired ? Ink::red : ink);
        });
}

View expiryValue(const Detail& detail, const Edit& edit)
{
    if (edit) {
        const Binding<QString> typed = binding(edit, Fields::expiry);
        return group(
            focusing(textField("MM/YY", typed), edit, Fields::expiry).font(Font::body.mono()).inlineField().width(70),
            when([=] { return CardInput::expiryNote(typed.get()).has_value(); },
                [=] { return fading(expiryNote(typed.get, Ink::secondary).padding(9, 0, 0, 0)); }));
    }
    return switchOn([=] { return savedCard(detail).expiry; },
        [](const std::optional<QString>& expiry) {
            if (!expiry)
                return text("not saved").ink(Ink::secondary);
            return group(text(*expiry).font(Font::body.mono()), expiryNote(*expiry, Ink::tertiary));
        });
}

// An edit gets the field even with no sites, as there has to be a place to add the first.
// Otherwise an empty list is put into words, because for a card it means any site and not a
// missing value.
View onlyOnValue(const Detail& detail, const Edit& edit)
{
    return when([=] { return edit || !detail->subject->entry().sites.isEmpty(); },
        [=] { return websiteValue(detail, edit, "any site, or the shops you allow (amazon.com…)"); },
        [] { return text("any site, after your Touch ID").ink(Ink::secondary); });
}

}  // namespace

View cardFace(const Detail& detail)
{
    // A reference into the reading, which the handlers below capture as such, so the reading has
    // to outlive the face.
    Property<bool>& flipped = detail->reading->flipped;
    const auto turns = [=] { return !detail->draft(); };
    View face = CardFace([=] { return lookOf(detail); }, 340)
                    .onClick([=, &flipped] {
                        // During an edit `lookOf` takes the side from the focus, so a click must
                        // not change `flipped`: the card would be found turned over when the edit
                        // ends.
                        if (turns())
                            flipped = !flipped();
                    })
                    .help([=, &flipped] { return !turns() ? ""
                                              : flipped() ? "turn it back"
                                                          : "turn it over"; });
    // The face takes a Tab stop only while a click can turn it. During an edit Tab passes over it,
    // on to the fields.
    watch(face, turns, [face](bool on) { face.widget()->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); });
    return face.fillWidth(Align::center).padding(0, 4, 0, 10);
}

View cardBlock(const Detail& detail, const Edit& edit)
{
    // Unlike the CVC, the number isn't marked secure and is shown grouped. Its mask ends in the
    // stored last four digits, so a card ending in 4242 reads "•••• •••• •••• 4242" before
    // anything is revealed.
    const SecretLook number{
        .placeholder = "1234 1234 1234 1234",
        .secure = false,
        .masked = [=] { return "•••• •••• •••• " + savedCard(detail).last4; },
        .display = CardInfo::grouped,
    };
    // The placeholder reads the draft, so it may be asked for only during an edit. It follows the
    // brand typed in the number row above.
    const SecretLook cvc{
        .placeholder = [=] { return edit->brandTyped() == u"American Express" ? "4 digits" : "3 digits"; },
        .masked = "•••",
        .width = 92,
    };
    return Block("Card", {},
        row("Number", secretValue(detail, edit, Fields::number, number), edit ? numberStatus(edit) : View()),
        row("Expiry", expiryValue(detail, edit)),
        ifEditingOr(
            edit, [=] { return detail->subject->has(Fields::cvc.key); },
            [=] { return row("CVC", secretValue(detail, edit, Fields::cvc, cvc)); }),
        plainRow(detail, edit, "Cardholder", Fields::cardholder, "name as printed on the card"),
        plainRow(detail, edit, "Postal code", Fields::postalCode, "billing address", Font::body, 130),
        row("Only on", onlyOnValue(detail, edit)));
}

}  // namespace zelk::Sections
