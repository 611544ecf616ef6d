/*
 * Draws text and symbols as elements that report their own sizes, and lets the user select and
 * copy text. A text keeps a layout that is built when first asked for and dropped whenever its
 * runs, style, font or palette change; measuring, painting and hit testing all go through it. The
 * modifiers at the end act on the texts that already exist inside a view, so they must be called
 * after its content is in place.
 */
#include "kit/controls/Text.h"

#include "kit/controls/Menu.h"
#include "kit/layout/Accessibility.h"
#include "kit/layout/Stacks.h"
#include "kit/style/Symbols.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace zelk {
namespace {

// Takes a square with one pixel to spare on each side, sized and weighted by the font, so that a
// symbol matches the text beside it.
class SymbolElement : public Element {
public:
    void setName(const QString& name)
    {
        Q_ASSERT_X(name.isEmpty() || Symbols::exists(name), "unknown symbol", qPrintable(name));
        // Only going from no name to some name, or back, changes whether the element is vacant.
        // Swapping one symbol for another takes the same room and needs just a repaint.
        if (std::exchange(m_name, name).isEmpty() != name.isEmpty())
            updateGeometry();
        update();
    }

    Span widths() const override { return Span::fixed(side() + 2); }
    Span heights(int) const override { return Span::fixed(std::max(side() + 2, lineHeight(font()))); }
    std::optional<int> baseline(QSize size) const override
    {
        return (size.height() - lineHeight(font())) / 2 + lineBaseline(font());
    }
    bool isVacant() const override { return m_name.isEmpty(); }

protected:
    void paint(QPainter& painter) override
    {
        QRectF square(0, 0, side(), side());
        square.moveCenter(QRectF(bounds()).center());
        Symbols::paint(painter, m_name, square, ink(), font().weight());
    }

private:
    int side() const { return Symbols::side(font().pixelSize()); }

    QString m_name;
};

// Turns the painter rather than the element, so the room it takes stays the same at every angle.
class TurningSymbol final : public SymbolElement {
public:
    TurningSymbol(const QString& name, const Value<double>& degrees, Spring spring)
        : m_degrees(this, 0, spring)
    {
        setName(name);
        degrees.follow(this, [this](double target) { m_degrees.moveTo(target); });
    }

private:
    void paint(QPainter& painter) override
    {
        const QPointF centre = QRectF(bounds()).center();
        // Moves the origin to the centre and back, or the symbol would swing round its top left
        // corner.
        painter.translate(centre);
        painter.rotate(m_degrees());
        painter.translate(-centre);
        SymbolElement::paint(painter);
    }

    Animated m_degrees;
};

void forTexts(QWidget* widget, const std::function<void(TextElement&)>& visit)
{
    if (!widget)
        return;
    // The search yields descendants only, so the widget itself is added for the case where the
    // view is a single text.
    for (QWidget* inner : widget->findChildren<QWidget*>() + QWidgetList{widget}) {
        if (auto* text = dynamic_cast<TextElement*>(inner))
            visit(*text);
    }
}

void restyleTexts(QWidget* widget, const std::function<void(TextStyle&)>& change)
{
    forTexts(widget, [&](TextElement& text) { text.restyle(change); });
}

}  // namespace

TextElement::TextElement()
{
    role = QAccessible::StaticText;
}

void TextElement::setRuns(TextRuns runs)
{
    m_runs = std::move(runs);
    // The selection counts characters of the old text, so it cannot outlast it.
    m_anchor = m_cursor = 0;
    reset();
    announceText(this);
}

void TextElement::restyle(const std::function<void(TextStyle&)>& change)
{
    change(m_style);
    reset();
}

void TextElement::makeSelectable()
{
    m_selectable = true;
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
}

TextLayout& TextElement::layout() const
{
    if (!m_layout)
        untracked([this] { m_layout.emplace(m_runs, font(), m_style); });
    return *m_layout;
}

// Whatever changes the runs, style or font must end here, or an outdated layout goes on being
// measured and painted.
void TextElement::reset()
{
    m_layout.reset();
    updateGeometry();
    update();
}

Span TextElement::widths() const
{
    const int natural = layout().naturalWidth();
    return {std::min(natural, 2 * layout().lineHeight()), natural, natural};
}

Span TextElement::heights(int width) const
{
    const int height = layout().heightFor(width);
    return {layout().lineHeight(), height, height};
}

QString TextElement::spokenText() const
{
    QString whole;
    for (const TextRun& run : m_runs)
        whole += run.text;
    return whole;
}

QString TextElement::selectedText() const
{
    // The cursor may lie before the anchor when the user drags backwards: anchor 9 and cursor 4
    // give five characters from 4.
    return layout().plainText().mid(std::min(m_anchor, m_cursor), std::abs(m_cursor - m_anchor));
}

void TextElement::select(int anchor, int cursor)
{
    m_anchor = anchor;
    m_cursor = cursor;
    update();
}

// In "key abc-123 end", position 6 grows to the range 4 to 11, which is "abc-123". On the blank
// just after a word it takes that word, and between two blanks it selects nothing.
void TextElement::selectWordAt(int position)
{
    // Up to the blanks on either side, so that a key or an address is taken whole.
    const QString& plain = layout().plainText();
    int start = position;
    while (start > 0 && !plain[start - 1].isSpace())
        --start;
    while (position < plain.size() && !plain[position].isSpace())
        ++position;
    select(start, position);
}

// With nothing selected the whole text is copied, so the menu's Copy works without a selection.
void TextElement::copy() const
{
    QApplication::clipboard()->setText(m_anchor == m_cursor ? spokenText() : selectedText());
}

// Returns true for an event it has used up, which then goes no further than this element.
bool TextElement::handleSelection(QEvent& event)
{
    const auto selectAll = [this] { select(0, int(layout().plainText().size())); };
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<QMouseEvent&>(event);
        // Without the left button held, the event is left to the base class, so plain hovering and
        // right clicks do not disturb the selection.
        if (!(mouse.buttons() & Qt::LeftButton))
            return false;
        const int position = layout().positionAt(bounds().size(), mouse.position() - bounds().topLeft());
        // Dragging and Shift keep the anchor and move just the cursor: a press at 5 dragged to 12
        // selects 5 to 12, while a plain press at 20 starts afresh there.
        const bool extends = event.type() == QEvent::MouseMove || (mouse.modifiers() & Qt::ShiftModifier);
        if (event.type() == QEvent::MouseButtonDblClick)
            selectWordAt(position);
        else
            select(extends ? m_anchor : position, position);
        return true;
    }
    // Qt first offers a key as an override. Accepting that makes it arrive as a key press instead
    // of setting off a shortcut elsewhere with the same keys, and the work is done only on the
    // press, so it happens once.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(event);
        // With nothing selected, the copy key is passed on for others to handle.
        const bool copies = key.matches(QKeySequence::Copy) && m_anchor != m_cursor;
        if (!copies && !key.matches(QKeySequence::SelectAll))
            return false;
        if (event.type() == QEvent::KeyPress)
            copies ? copy() : selectAll();
        return true;
    }
    case QEvent::ContextMenu:
        showMenu({{"Copy", [this] { copy(); }}, {"Select All", selectAll}}, this,
            static_cast<QContextMenuEvent&>(event).globalPos());
        return true;
    case QEvent::FocusOut:
        // Opening a menu also takes the focus, and the selection has to survive that for Copy to
        // act on it. Any other loss of focus clears it.
        if (static_cast<QFocusEvent&>(event).reason() != Qt::PopupFocusReason)
            select(0, 0);
        return false;
    default:
        return false;
    }
}

bool TextElement::event(QEvent* event)
{
    // The colours of runs are part of the layout, and the palette changes with the appearance.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        reset();
    if (m_selectable && isEnabled() && handleSelection(*event)) {
        event->accept();
        return true;
    }
    return Element::event(event);
}

void TextElement::paintEvent(QPaintEvent* event)
{
    // Kept for the paint function, which is not given the event.
    m_exposed = event->rect();
    Element::paintEvent(event);
}

void TextElement::paint(QPainter& painter)
{
    painter.setClipRect(m_exposed);  // tells the layout which lines to leave out
    // The layout gets the selection in ascending order, whichever way it was dragged.
    layout().paint(painter, bounds(), ink(), std::minmax(m_anchor, m_cursor));
}

View text(Value<QString> text)
{
    auto* element = new TextElement;
    text.follow(element, [element](QString value) { element->setRuns({{std::move(value)}}); });
    return element;
}

View styledText(Value<TextRuns> runs)
{
    auto* element = new TextElement;
    runs.follow(element, [element](TextRuns value) { element->setRuns(std::move(value)); });
    return element;
}

View styledText(std::initializer_list<TextRun> runs)
{
    return styledText(TextRuns(runs));
}

View symbol(Value<QString> name)
{
    auto* element = new SymbolElement;
    name.follow(element, [element](const QString& value) { element->setName(value); });
    return element;
}

View turningSymbol(const QString& name, Value<double> degrees, Spring spring)
{
    return new TurningSymbol(name, degrees, spring);
}

View label(Value<QString> title, Value<QString> symbolName, int spacing)
{
    return hstack(
        {.spacing = spacing, .align = Align::baseline}, symbol(std::move(symbolName)), text(std::move(title)));
}

View& View::lineLimit(int lines, Cut cut)
{
    restyleTexts(m_widget, [=](TextStyle& style) {
        style.lineLimit = lines;
        style.cut = cut;
    });
    return *this;
}

View& View::textAlign(Align align)
{
    restyleTexts(m_widget, [=](TextStyle& style) { style.align = align; });
    // A line edit is not a text element and draws its own words, so it is aligned separately.
    if (auto* input = as<QLineEdit>())
        input->setAlignment(align == Align::center ? Qt::AlignHCenter
                : align == Align::trailing         ? Qt::AlignRight
                                                   : Qt::AlignLeft);
    return *this;
}

View& View::lineSpacing(int extra)
{
    restyleTexts(m_widget, [=](TextStyle& style) { style.lineSpacing = extra; });
    return *this;
}

// Also sets the limit to one line, replacing an earlier line limit; a later call to that modifier
// replaces this one in turn.
View& View::shrinksTo(double factor)
{
    restyleTexts(m_widget, [=](TextStyle& style) {
        style.lineLimit = 1;
        style.leastScale = factor;
    });
    return *this;
}

View& View::selectable()
{
    forTexts(m_widget, [](TextElement& text) { text.makeSelectable(); });
    return *this;
}

}  // namespace zelk
