/*
 * Builds the label-and-content rows, inputs, secret fields and copy card that the sections share.
 * Functions that take both a detail and an edit branch on whether the edit is null: with one they
 * bind an input to the draft, without one they show what the detail's reading holds. Text, icons
 * and visibility are mostly passed as functions, so they are evaluated from current state and not
 * frozen at build time. Those functions copy the shared pointers and so keep the draft or detail
 * alive.
 */
#include "features/entry/sections/Rows.h"

#include "kit/controls/Button.h"
#include "kit/controls/Notice.h"
#include "kit/layout/Accessibility.h"
#include "platform/Platform.h"
#include "system/Setup.h"

namespace zelk::Sections {
namespace {

/// Without a width, the input fills its row.
View sized(View input, std::optional<int> width)
{
    return width ? input.width(*width) : input;
}

View secretInput(const Edit& edit, SecretField field, const SecretLook& look)
{
    // This asks the stored entry, not the draft, so typing a new secret does not change the
    // answer.
    const auto saved = [=] { return edit->subject().has(field.key); };
    // Both parts are read on each call: turning look.secure off uncovers the input even if the
    // user never pressed the eye.
    const auto hidden = [=] { return look.secure() && !edit->showing(field); };
    const auto font = [=] { return hidden() ? Font::body : Font::body.mono(); };
    const auto prompt = [=]() -> QString {
        // An input with a fixed width gets the short prompt. One that fills its row has room for
        // the whole sentence.
        return !saved() ? look.placeholder() : look.width ? "saved" : "saved, type to change it";
    };
    const auto eyeHelp = [=]() -> QString {
        // Said as its name says it, since a listener hears both.
        if (edit->showing(field))
            return "hide";
        // The order of these checks matters: a field that is showing offers "hide" whether or not
        // it still keeps the saved secret. Touch ID is mentioned only while the saved one is kept.
        if (!edit->keepsSaved(field))
            return "show";
        return field.key == Fields::password.key ? "show the saved password (Touch ID)"
                                                 : "show the saved one (Touch ID)";
    };

    // Said in full, since a card has two of them and a screen reader hears no icon.
    const auto eyeName = [=]() -> QString {
        // The names below put in "the" themselves, so a leading one of four characters, space
        // included, is cut first. Words of "the password" give "password" and then "show the saved
        // password (Touch ID)"; words without the article are used whole.
        const QString noun = QString(field.words).mid(field.words.startsWith(QLatin1StringView("the ")) ? 4 : 0);
        if (edit->showing(field))
            return "hide the " + noun;
        return edit->keepsSaved(field) ? "show the saved " + noun + " (Touch ID)" : "show the " + noun;
    };

    // Fixed-width letters are for a readable secret, body type for the dots. The placeholder goes
    // its own way: once something is saved it is a remark in words, so it stays in body type even
    // while the input is uncovered.
    View input = focusing(textField(prompt, binding(edit, field.key)), edit, field.key)
                     .secure(hidden)
                     .holdsSecret()
                     .font(font)
                     .placeholderFont([=] { return saved() ? Font::body : font(); });
    // A saved secret keeps its eye even where the look is not secure. Fields::value is the
    // exception: its eye depends on look.secure alone, because a value that is not hidden already
    // stands there readable.
    return group(sized(input.inlineField(), look.width),
        IconButton(
            [=] { return edit->showing(field) ? "eye.slash" : "eye"; }, eyeHelp, [=] { edit->toggleDraft(field); })
            .accessibleName(eyeName)
            .padding(4, 0, 0, 0)
            .visible([=] { return look.secure() || (saved() && field.key != Fields::value.key); }));
}

}  // namespace

View row(const QString& label, const Views& content)
{
    const View values = hstack({.spacing = 6}, content).fillWidth();
    // Gives the controls inside the content the row's label, which otherwise stands beside them as
    // a separate text.
    labelControls(values, label);
    // The label alone gives the row its least height, so the first line stays put when the content grows.
    return hstack({.spacing = 12, .margins = {14, 9}, .align = Align::baseline},
        text(label).ink(Ink::secondary).width(84).height(26), values);
}

View switchRow(const QString& label, const Binding<bool>& on, Value<QString> meaning, View remark)
{
    // An empty remark is replaced by an empty View before any font is set on it.
    return row(label,
        hstack({.spacing = 8, .align = Align::baseline}, toggleSwitch(on, true),
            vstack({.spacing = 2, .margins = lastLineRoom}, text(std::move(meaning)),
                remark ? remark.font(Font::caption) : View())
                .ink(Ink::secondary)));
}

View wideRow(View content)
{
    return content.fillWidth().padding(14, 11);
}

View ifEditingOr(const Edit& edit, Value<bool> filled, Build build)
{
    // During an edit `build` runs at once and `filled` is ignored, so an empty field can still be
    // filled in. While reading, `when` decides by `filled`.
    return edit ? build() : when(std::move(filled), std::move(build));
}

View focusing(View field, const Edit& edit, const QString& key)
{
    return field.focused([=] { return edit->focus() == key; }).onFocus([=](bool focused) {
        // On losing focus, the key is cleared only if it is still this field's. When the user goes
        // from A to B and B reports first, focus already holds B's key, and A's late report must
        // not wipe it.
        if (focused || edit->focus.peek() == key)
            edit->focus = focused ? key : QString();
    });
}

Binding<QString> binding(const Edit& edit, const QString& key)
{
    // Each read and write goes through the draft by key, so inputs bound to the same key share one
    // text.
    return {[=] { return edit->value(key); }, [=](const QString& text) { edit->type(key, text); }};
}

View secretValue(const Detail& detail, const Edit& edit, SecretField field, const SecretLook& look)
{
    if (edit)
        return secretInput(edit, field, look);
    // Built anew, so that no selection carries over from the dots to the secret or back.
    const auto shown = [=](const std::optional<QString>& secret) {
        // Dots are set in body type for the password only. Other fields keep fixed-width type both
        // masked and shown.
        const bool mono = secret || field.key != Fields::password.key;
        // look.display is applied only to a secret that is there; the mask is passed on as it is.
        return text(secret ? Value<QString>(look.display(*secret)) : look.masked)
            .font(mono ? Font::body.mono() : Font::body)
            .selectable();
    };
    return group(
        switchOn([=] { return detail->reading->shown(field); }, shown), spacer(), secretButtons(detail, field));
}

View secretButtons(const Detail& detail, SecretField field)
{
    // Copying takes the secret straight from the reading, without look.display, so spacing or
    // other dressing added for the eye does not reach the clipboard.
    const auto secret = [=] { return detail->reading->secret(field); };
    return group(revealButton(detail, field),
        CopyButton("copy " + field.words + " (Touch ID)", secret, true, Setup::secretLifetime));
}

View revealButton(const Detail& detail, SecretField field)
{
    // Goes by presence, not by content: a revealed secret that is empty still counts as shown and
    // offers "hide".
    const auto shown = [=] { return detail->reading->shown(field).has_value(); };
    // A card has two of them, so each says which secret it shows.
    return IconButton([=] { return shown() ? "eye.slash" : "eye"; },
        [=] { return shown() ? "hide" : "show (Touch ID)"; }, [=] { detail->reading->toggle(field); })
        .accessibleName([=] { return shown() ? "hide " + field.words : "show " + field.words + " (Touch ID)"; });
}

View plainRow(const Detail& detail, const Edit& edit, const QString& label, const QString& key,
    const QString& placeholder, Font font, std::optional<int> width)
{
    // The width applies to the input only. While reading, the value takes the room the row gives
    // it.
    if (edit) {
        View input = focusing(textField(placeholder, binding(edit, key)), edit, key).font(font);
        return row(label, sized(input.inlineField(), width));
    }
    const auto stored = [=] { return detail->reading->plain(key); };
    // With nothing stored the whole row goes, label included. The text gets the function and not
    // its result, so it can follow a later change.
    return when([=] { return !stored().isEmpty(); },
        [=] { return row(label, text(stored).font(font).selectable().padding(lastLineRoom)); });
}

View LinkButton(const QString& title, const QUrl& url, bool primary)
{
    // The functions below hold the button as a plain pointer and are given to its own contents.
    // Handing them to a view that can outlive the button would leave that pointer dangling.
    auto* button = new Button;
    const auto runs = [=] {
        using enum TextRun::Underline;
        return TextRuns{{.text = title, .underline = button->isHovered() ? solid : none}};
    };
    const Color ink = primary ? Ink::primary : Ink::secondary;
    button->add(hstack({.spacing = 3}, styledText(runs).lineLimit(1),
        symbol("arrow.up.right").font(Font{9}.bold()).ink([=] { return ink.opacity(button->isHovered() ? 1 : 0.6); })));
    return View(button)
        .ink(ink)
        .cursor(Qt::PointingHandCursor)
        .help(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString())
        .onClick([url] {
            if (url.isValid())
                Platform::shared().workspace().open(url);
        });
}

View siteLink(const QString& site, bool primary)
{
    // The site must come without a scheme, since https is put in front of whatever is passed.
    return LinkButton(site, QUrl("https://" + site), primary);
}

QString appName(const QString& id)
{
    const std::optional<Application> installed = Platform::shared().workspace().application(id);
    return installed ? installed->name : id;
}

View copyCard(View shown, Value<bool> copied, Value<QString> hint, View trailing, Value<Color> tint, Action copy)
{
    const View caption = text([=] { return copied() ? "copied" : hint(); }).font(Font::callout).ink([=] {
        return copied() ? Ink::green : Ink::tertiary;
    });
    // The tint is a function here as well, so a changed colour reaches background, hover and
    // border together. The fill rises from 0.1 to 0.15 under the pointer, below the border's 0.22.
    const View card =
        hstack({.spacing = 14, .margins = {22, 16}}, vstack({.spacing = 2}, shown, caption), spacer(8), trailing)
            .background([=] { return tint().opacity(0.1); }, 18)
            .hoverBackground([=] { return tint().opacity(0.15); })
            .border([=] { return tint().opacity(0.22); })
            .onClick(std::move(copy));
    // A listener hears no change of the caption, and the caption's word goes sooner than a busy screen reader asks.
    onChange(card, copied, [owner = card.widget()](bool now) {
        if (now)
            announceIn(owner->window(), "copied");
    });
    return card;
}

}  // namespace zelk::Sections
