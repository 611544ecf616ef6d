/*
 * Draws the icons, badges, avatars and marks of the app at several sizes, and the pieces a request
 * is made of. The helpers each return a row for one size, so the first page can show the same set
 * large and small. The second page sets up the fields with the states they should be seen in.
 */
#include "gallery/Gallery.h"
#include "kit/icons/ZelkMark.h"

namespace zelk {
namespace {

// Goes through all kinds, so a kind added to that list appears here by itself. The name is the
// same for each, which leaves the kind as the only difference.
View entryIcons(int size, const Shadow& shadow = {})
{
    Views icons;
    for (const Kind kind : allKinds)
        icons.append(EntryIcon(EntryLook{.kind = kind, .name = "github"}, size, shadow));
    icons.append(KindGlyph(Kind::value, size, true));
    icons.append(KindGlyph(Kind::login, size));
    return hstack({.spacing = 12}, icons);
}

View badges(int size)
{
    Views badges;
    // Each name has to be written exactly as the badge knows it.
    for (const char* brand :
        {"Visa", "Mastercard", "American Express", "Troy", "Discover", "JCB", "UnionPay", "Diners Club"})
        badges.append(CardBadge(brand, size));
    return hstack({.spacing = 12}, badges);
}

View avatars(int size)
{
    Views avatars;
    // The last two are no coding agents, to show what other names look like beside the known ones.
    for (const char* agent : {"claude", "codex", "gemini", "cursor", "you", "deploy script"})
        avatars.append(AgentAvatar(agent, size));
    avatars.append(AgentAvatar("claude", size, true));
    return hstack({.spacing = 12}, avatars);
}

// The icon comes as a function and is called on each paint. An icon made once would keep the ink
// of the theme it was made in, while this one follows a change between light and dark.
View iconView(std::function<QIcon()> icon, int size)
{
    return canvas([=](QPainter& painter, const QRectF& box) { icon().paint(&painter, box.toRect()); }).size(size);
}

View marks()
{
    Views marks{iconView(ZelkMark::applicationIcon, 128), iconView(ZelkMark::applicationIcon, 32)};
    for (const int size : {32, 16}) {
        // The first pair is written out because the type of the list is deduced from it; the
        // others are plain braces. Faded but not active is left out, so each size gets three
        // marks.
        for (const auto& [active, faded] : {std::pair(false, false), {true, false}, {true, true}})
            marks.append(iconView([=] { return ZelkMark::menuBar(active, faded, Ink::full); }, size));
    }
    return hstack({.spacing = 12}, marks);
}

const GalleryPage icons("icons", [] {
    return vstack({.spacing = 16, .margins = 24, .align = Align::leading},
        entryIcons(58, {Tint::black.opacity(0.25), 8, 3}), entryIcons(28), badges(58), badges(28), avatars(44),
        avatars(24), hstack(PolicyGlyph("auto"), PolicyGlyph("ask"), PolicyGlyph("never"), PolicyGlyph("bypass")),
        marks());
});

const GalleryPage request("request", [] {
    const QStringList known{"mail.example.com", "exchange.test"};
    const Binding<QString> rejected = sample<QString>("");
    const View mistyped = SiteField(sample(QStringList()), rejected, "example.com", known);
    // Set only after the field was built on this binding, so the text reaches it as a change from
    // outside. The trailing space belongs to the sample.
    rejected.set("Intranet ");
    // The PIN is shown empty and with 4 of its 6 digits. The filled site field holds "ex" as
    // half-typed text, which "exchange.test" starts with and "mail.example.com" contains, so there
    // are known sites for it to match.
    return vstack({.spacing = 20, .margins = 24, .align = Align::leading},
        AgentNote("claude", "I need to sign in to check why last night's deploy failed, and will only read the logs."),
        AgentNote("<b>x</b>", "<b>x</b> & %1"),
        hstack({.spacing = 4, .align = Align::baseline}, text("it works on"),
            HoverHint("any site", "also on those you never saw")),
        PINInput("6 digits", sample<QString>("")), PINInput("6 digits", sample<QString>("1234")),
        SiteField(
            sample(QStringList{"github.com", "accounts.example.org", "localhost", "a-rather-long-name.example.co.uk"}),
            sample<QString>("ex"), "example.com", known),
        mistyped)
        .width(480)
        .underlay(RequestWash(AgentStyle::color("claude")));
});

}  // namespace
}  // namespace zelk
