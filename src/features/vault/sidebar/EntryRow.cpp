/*
 * Builds a sidebar row for one entry, looked up in the model by its id. `Summary` follows that
 * entry, keeps its text laid out and paints the icon, name, glyph and subtitle itself; only the
 * live dot and the current 2FA code are views of their own. Painting also records where the glyph
 * lies, which the tooltip needs later. The painted row and its spoken name draw on the same
 * subtitle and access functions, so they agree.
 */
#include "features/vault/sidebar/EntryRow.h"

#include "core/Strings.h"
#include "engine/Engine.h"
#include "features/vault/EntryMenu.h"
#include "features/vault/sidebar/SelectableRow.h"
#include "kit/Kit.h"
#include "kit/controls/Tooltip.h"
#include "shell/UIState.h"

#include <QHelpEvent>

namespace zelk {
namespace {

constexpr int iconSide = 28;
constexpr int textStart = iconSide + 10;
constexpr int glyphGap = 4;
/// Of the live dot, whose 9 points overhang the icon's corner by 3.
constexpr QPoint dotOffset(iconSide - 6, iconSide - 6);

/// Icon, name, glyph and subtitle, painted as one: a search replaces every row in view at each keystroke.
class Summary final : public Element {
public:
    explicit Summary(const Value<Entry>& source)
    {
        // `display` has to run before the first paint, which uses both text layouts without
        // checking that they exist.
        source.follow(this, [this](const Entry& changed) { display(changed); });
        watch(this, [this] { return liveActivity(); }, [this](const std::optional<Activity>& live) { mark(live); });
    }

    Span heights(int) const override { return Span::fixed(entryRowHeight); }
    QMargins bleed() const override { return {4, 0, 0, 0}; }

    // Public because the row reads it for its spoken name, double click and menu.
    Property<Entry> entry;

private:
    std::optional<Activity> liveActivity() const
    {
        // Activities are looked up by name in lower case: an entry called "GitHub" is sought as
        // "github".
        const QHash<QString, Activity>& live = Engine::shared().live();
        const auto found = live.find(entry().name.toLower());
        return found == live.end() ? std::nullopt : std::optional(*found);
    }

    void display(const Entry& changed)
    {
        const TextStyle oneLine{.lineLimit = 1};
        // Laid out here, once per change of the entry, so that painting needn't do it.
        m_name.emplace(TextRuns{{changed.name}}, Font::body, oneLine);
        m_subtitle.emplace(TextRuns{{rowSubtitle(changed)}}, Font::subheadline, oneLine);
        entry = changed;

        // Nothing announces that a bypass has run out.
        m_bypassEnd.cancel();
        if (changed.bypassed() && changed.bypass->until) {
            // `secsTo` drops the fraction, so a second is added to land after the end and not just
            // before it. With 59.4 seconds left it gives 59, and the repaint comes after 60.
            const Duration left = Clock::seconds(double(Clock::now().secsTo(*changed.bypass->until) + 1));
            m_bypassEnd = Clock::after(this, left, [this] { update(); });
        }
    }

    void mark(const std::optional<Activity>& live)
    {
        if (!live) {
            // `m_dot` is a `QPointer` and turns null by itself, so the next activity makes a new
            // dot. Deleting null is harmless.
            delete m_dot;
            return;
        }
        // A dot that is already there stays and takes the new agent's colour through this
        // property.
        m_dotColor = AgentStyle::color(live->agent);
        if (!m_dot) {
            m_dot = LiveDot(m_dotColor);
            m_dot->setParent(this);
            placeDot();
            // Qt keeps a child hidden when it is added to a parent already on screen.
            m_dot->show();
        }
        // Set on each change, since the agent or the verb can differ while the dot stays.
        View(m_dot).help(live->agent + u' ' + live->verb());
    }

    QRect iconBox() const { return {bounds().left(), (height() - iconSide) / 2, iconSide, iconSide}; }

    void placeDot()
    {
        if (m_dot)
            placeAt(m_dot, {iconBox().topLeft() + dotOffset, m_dot->sizeHint()});
    }

    // Empty when `rowAccess` gives nothing; `paint` then reserves no room for it.
    PolicyLook glyph() const
    {
        const std::optional<QString> access = rowAccess(entry());
        return access ? PolicyLook::of(*access) : PolicyLook();
    }

    void paint(QPainter& painter) override
    {
        paintEntryIcon(painter, iconBox(), EntryLook::of(entry()));

        // A row without a subtitle centres its name alone. Otherwise the block is both lines and a
        // gap of 1: heights of 17 and 14 make 32.
        const bool twoLines = !m_subtitle->plainText().isEmpty();
        const int textHeight = m_name->lineHeight() + (twoLines ? 1 + m_subtitle->lineHeight() : 0);
        const QRect line(bounds().left() + textStart, (height() - textHeight) / 2,
            std::max(0, bounds().width() - textStart), m_name->lineHeight());

        const PolicyLook look = glyph();
        const int side = look.symbol.isEmpty() ? 0 : Symbols::side(PolicyLook::font.size);
        // A long name gives way to the glyph: on a line of 200 with a glyph of 12, it gets at most
        // 200 - (4 + 12) = 184. A short one keeps its natural width, and the glyph follows right
        // after it.
        const int nameWidth = std::min(m_name->naturalWidth(), line.width() - (side > 0 ? glyphGap + side : 0));
        m_name->paint(painter, QRect(line.topLeft(), QSize(nameWidth, line.height())), Ink::primary);
        m_glyphBox = QRect(line.left() + nameWidth + glyphGap, line.top() + (line.height() - side) / 2, side, side);
        Symbols::paint(painter, look.symbol, m_glyphBox, look.ink, PolicyLook::font.weight);

        if (twoLines)
            m_subtitle->paint(painter, line.translated(0, line.height() + 1), Ink::secondary);
    }

    bool event(QEvent* event) override
    {
        // The dot is no part of a layout, so it is placed again by hand; the event then goes on to
        // `Element`.
        if (event->type() == QEvent::Resize)
            placeDot();
        if (event->type() != QEvent::ToolTip)
            return Element::event(event);
        const auto& help = *static_cast<QHelpEvent*>(event);
        // The glyph is small, so 2 points around it count as well.
        const bool onGlyph = m_glyphBox.marginsAdded(Insets(2)).contains(help.pos());
        showTooltip(this, onGlyph ? glyph().help : QString(), help.globalPos());
        return true;
    }

    std::optional<TextLayout> m_name;
    std::optional<TextLayout> m_subtitle;
    // Written by `paint` and read by `event`.
    QRect m_glyphBox;
    Timer m_bypassEnd;
    Property<Color> m_dotColor;
    QPointer<QWidget> m_dot;
};

// Gives "•••• 4242, 04/27", or "•••• 4242, expired 04/27" once the card has expired. Joining a
// list leaves no stray comma when a part is missing.
QString cardSubtitle(const CardInfo& card)
{
    QStringList parts;
    if (!card.last4.isEmpty())
        parts.append("•••• " + card.last4);
    if (card.expiry)
        parts.append(card.expired() ? "expired " + *card.expiry : *card.expiry);
    return parts.join(", ");
}

// Puts into words what `Summary` only paints, the glyph included. Empty parts go first, so that no
// bare commas are left.
QString spokenName(const Entry& entry)
{
    const std::optional<QString> access = rowAccess(entry);
    QStringList parts{entry.name, rowSubtitle(entry), access ? PolicyLook::of(*access).help : QString()};
    parts.removeAll(QString());
    return parts.join(", ");
}

View currentCode(const QString& id)
{
    // Looked up at each read, so a new code shows under the same id. If the code has gone
    // meanwhile, `value` gives a default one.
    const auto code = [id] { return Engine::shared().codes().value(id); };
    return hstack({.spacing = 7}, CodeText([=] { return code().code; }, 12.5).ink(Ink::secondary),
        Ring([=] { return int(std::min<qint64>(code().period, INT_MAX)); }, 11));
}

}  // namespace

QString rowSubtitle(const Entry& entry)
{
    // The account of the 2FA code comes before the username; with neither, the subtitle is empty.
    if (entry.library)
        return present({entry.totp ? entry.totp->account : std::nullopt, entry.username}).value(0);
    switch (entry.knownKind()) {
    case Kind::card:
        return entry.card ? cardSubtitle(*entry.card) : QString();
    case Kind::note:
        return "secure note";
    case Kind::value:
        // A value that isn't in the entry is described by its first command, or else by "hidden".
        return entry.value.value_or(entry.commands.value(0, "hidden"));
    case Kind::mac:
        return "for sudo";
    case Kind::key:
        return entry.sites.value(0);
    case Kind::login:
        return entry.username.value_or(entry.sites.value(0));
    }
    Q_UNREACHABLE();
}

std::optional<QString> rowAccess(const Entry& entry)
{
    const QString access = entry.access();
    // Library entries show no glyph, and values show one only when their access is "never".
    if (entry.library || (entry.knownKind() == Kind::value && access != u"never"))
        return std::nullopt;
    return access;
}

View EntryRow(const std::shared_ptr<SidebarModel>& model, const QString& id)
{
    // An entry that has left the model reads as an empty one until its row goes.
    auto* summary = new Summary([=] { return model->entry(id).value_or(Entry()); });
    // The closures hold `summary` as a bare pointer, which relies on the row owning it once it is
    // added below.
    auto* row =
        new SelectableRow(model, {Route::entry, id}, entryRowHeight, [=] { return spokenName(summary->entry()); });
    row->add(summary);
    row->add(when([=] { return summary->entry().totp && Engine::shared().codes().contains(id); },
        [=] { return currentCode(id); }));
    row->doubleClicked = [=] { UIState::shared().startEdit(summary->entry()); };
    // Built when the menu is asked for, from the entry as it is then.
    return View(row).contextMenu([=] { return EntryMenu(summary->entry()); });
}

}  // namespace zelk
