// The entry's icon, its name, and one line about it.
#include "features/entry/sections/Rows.h"

namespace zelk::Sections {
namespace {

constexpr Font titleFont{26, QFont::Bold};

/// In the order of `Kind`.
constexpr std::array<const char*, allKinds.size()> newEntryLines{
    "new login",
    "agents fill it at checkouts, after your Touch ID",
    "agents hand it to programs with zelk run",
    "new secure note",
    "for commands: it comes back when one asks for it, and agents never see it",
    "this Mac's password, only for sudo after your Touch ID",
};

struct Subtitle {
    QString text;
    bool isSite = false;
    bool expired = false;

    // Compares all three fields, so a card that runs out while its label stays the same still
    // counts as a changed line.
    bool operator==(const Subtitle&) const = default;
};

// The first case that fits wins, so the order carries meaning. The kinds with a fixed sentence
// come before the sites. A key comes after them: with a site it shows the site, and "key" is left
// for one without. A login with both a site and an app shows its first site.
Subtitle subtitleOf(const ShownEntry& subject)
{
    const Entry& entry = subject.entry();
    const Kind kind = subject.kind();
    // Comes first, as a new entry has no stored data to describe. The kind is the index into the
    // lines, so a kind added without a line of its own would find a null pointer or its
    // neighbour's text.
    if (subject.isNew())
        return {newEntryLines[size_t(kind)]};
    if (kind == Kind::card && entry.card)
        return {.text = entry.card->label(), .expired = entry.card->expired()};
    if (kind == Kind::note)
        return {"secure note"};
    if (kind == Kind::mac)
        return {"this Mac's password, only for sudo"};
    if (kind == Kind::value)
        return {entry.secret ? "only for the commands below" : "comes back by name"};
    if (!entry.sites.isEmpty())
        return {.text = entry.sites.first(), .isSite = true};
    if (kind == Kind::key)
        return {"key"};
    if (!entry.apps.isEmpty())
        return {appName(entry.apps.first()) + " app"};
    return {entry.library ? "imported 2FA code" : "no website or app yet"};
}

View subtitle(const Subtitle& line)
{
    if (line.isSite)
        return siteLink(line.text, false);
    return hstack({.spacing = 6}, text(line.text).lineLimit(2).ink(Ink::secondary),
        line.expired ? text("expired").ink(Ink::red) : View());
}

View title(const Detail& detail, const Edit& edit)
{
    if (!edit)
        return text([=] { return detail->name(); }).font(titleFont).lineLimit(2).selectable();
    // For a card the effective name stands in the empty field as soon as there is one. Other kinds
    // keep the plain word.
    const auto placeholder = [=] {
        return detail->subject->kind() == Kind::card && !edit->effectiveName().isEmpty() ? edit->effectiveName()
                                                                                         : "Name";
    };
    return focusing(textField(placeholder, edit->name), edit, "name")
        .accessibleName("Name")
        .font(titleFont)
        .inlineField()
        .maxWidth(380);
}

View icon(const Detail& detail)
{
    return EntryIcon([=] { return detail->look(); }, 64, {.color = Tint::black.opacity(0.22), .radius = 10, .down = 4});
}

}  // namespace

// A card gets no icon here. The title is switched on the draft, so beginning or ending an edit
// swaps text and field and leaves the rest alone. The subtitle reads the stored entry, so it
// doesn't follow what is being typed.
View header(const Detail& detail)
{
    return hstack({.spacing = 16},
        when([=] { return detail->subject->kind() != Kind::card; }, [=] { return icon(detail); }),
        vstack({.spacing = 6}, switchOn([=] { return detail->draft(); }, std::bind_front(title, detail)),
            switchOn([=] { return subtitleOf(*detail->subject); }, subtitle)),
        spacer());
}

}  // namespace zelk::Sections
