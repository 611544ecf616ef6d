// The rows of an API key.
#include "features/entry/Commands.h"
#include "features/entry/sections/Rows.h"
#include "kit/icons/EntryIcon.h"
#include "kit/layout/Fading.h"
#include "model/KeyHint.h"

namespace zelk::Sections {
namespace {

// Builds sentences around `what`, which has to be a singular noun: "a live" goes before it, and a
// public one gets an "s", so "publishable key" becomes "publishable keys are meant to be public".
QString badgeHelp(const KeyHint& hint)
{
    const QString kind = hint.provider + u' ' + hint.what;
    if (hint.live)
        return "a live " + kind + ": it acts on real money or data";
    return hint.notSecret ? kind + "s are meant to be public; it's fine to keep one here anyway" : kind;
}

// Tests `live` before `notSecret`, in the same order as `badgeHelp`, so for a key that is both,
// the tag and its help tell the same story.
View badgeTag(const KeyHint& hint)
{
    if (hint.live)
        return text("LIVE")
            .font(Font{9.5, QFont::ExtraBold})
            .ink(Tint::white)
            .padding(5, 1)
            .background(Tint::orange, capsule);
    return hint.notSecret ? text("public").ink(Ink::secondary) : View();
}

View keyBadge(const KeyHint& hint)
{
    return fading(hstack({.spacing = 5, .margins = {8, 3}}, SiteIcon(hint.site, {}, hint.provider, 14),
        text(hint.provider).weight(QFont::Medium), badgeTag(hint))
            .font(Font::callout)
            .hugWidth()
            .background(Palette::field, capsule)
            .help(badgeHelp(hint)));
}

View scriptsRow(const Detail& detail)
{
    // One function feeds both the text and the button, so the whole command is copied even where
    // the row cuts its middle.
    const Value<QString> line = [=] {
        return Commands::example(detail->subject->entry(), detail->reading->plain(Fields::env));
    };
    return row("In scripts",
        text(line).font(Font::callout.mono()).ink(Ink::secondary).lineLimit(1, Cut::middle).selectable(), spacer(),
        CopyButton("copy the command", line));
}

}  // namespace

// The two branches use different stores: an edit writes to the draft's `about`, while reading
// shows the `notes` field. Null is passed on because no edit can reach that line.
View aboutRow(const Detail& detail, const Edit& edit)
{
    if (edit)
        return row("Notes",
            textEditor("what it's for, how to get a new one", edit->about).inlineField().padding(lastLineRoom));
    return plainRow(detail, nullptr, "Notes", Fields::notes, {});
}

View keyBlock(const Detail& detail, const Edit& edit)
{
    const SecretLook look{.placeholder = "paste the key, or a line like OPENAI_API_KEY=sk-…"};
    return Block("Key", {},
        row("Key", secretValue(detail, edit, Fields::apiKey, look),
            edit ? whenSome([=] { return KeyHint::of(edit->value(Fields::apiKey.key)); }, keyBadge) : View()),
        plainRow(detail, edit, "Variable", Fields::env, "e.g. OPENAI_API_KEY", Font::body.mono()),
        when([=] { return !edit && detail->subject->entry().scripts; }, [=] { return scriptsRow(detail); }),
        websiteRow(detail, edit), aboutRow(detail, edit));
}

}  // namespace zelk::Sections
