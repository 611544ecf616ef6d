// The base of the kit's widgets: how they are measured, painted, and described to a screen reader.
#pragma once

#include "core/Observe.h"
#include "kit/style/Color.h"

#include <QAccessible>
#include <QWidget>

#include <optional>

namespace zelk {

inline constexpr int unbounded = QWIDGETSIZE_MAX;

/// The sizes that a view accepts along one axis.
struct Span {
    int min = 0;
    int ideal = 0;
    int max = 0;

    static constexpr Span fixed(int size) { return {size, size, size}; }
    /// Takes whatever room there is.
    static constexpr Span growing(int least = 0) { return {least, least, unbounded}; }

    /// What it takes when offered `room`.
    constexpr int within(int room) const { return std::max(min, std::min(room, max)); }
    Span operator+(const Span& other) const;
    /// Large enough for either.
    Span operator|(const Span& other) const;
};

/// Derive from this for a view that paints itself: give it a size (`setFixedSize`, or `widths` and `heights`) and
/// override `paint`. Any other QWidget can stand in a stack too, measured by its size hints and policy.
class Element : public QWidget {
public:
    Element();

    /// By default it takes the room it is given. Call `updateGeometry()` when one of these four would answer anew.
    virtual Span widths() const { return Span::growing(); }
    virtual Span heights(int /*width*/) const { return Span::growing(); }
    /// From the top to the baseline of its first line of text, if it has text.
    virtual std::optional<int> baseline(QSize /*size*/) const { return std::nullopt; }
    /// How far it paints beyond its bounds: a shadow, a halo, a badge. That takes no room in the layout.
    /// An element that bleeds states its size through `widths` and `heights`, never with `setFixedSize`.
    virtual QMargins bleed() const { return {}; }
    /// Has nothing to show, and so gets neither room nor spacing.
    virtual bool isVacant() const { return false; }

    /// Where the layout put it, in its own coordinates: `rect()` without the bleed.
    QRect bounds() const { return rect().marginsRemoved(m_grantedBleed); }
    /// Puts its bounds at `frame`, in its parent's coordinates.
    virtual void place(const QRect& frame);

    /// The colour of text and symbols here: its own, else the nearest ancestor's, else the primary ink.
    Color ink() const;
    void setInk(Color ink);
    void setOpacity(double opacity);

    /// Followed, like a property.
    bool isHovered() const { return m_hovered(); }

    /// In a stack that is short of room, lower priorities shrink first.
    int priority = 0;

    /// What it is to a screen reader. `NoRole` is for arrangement and ornament.
    QAccessible::Role role = QAccessible::NoRole;
    /// The text that it shows, which names it unless it has an accessible name.
    virtual QString spokenText() const { return {}; }
    virtual QString spokenValue() const { return {}; }
    /// A quantity that it shows, which a screen reader can follow as a value.
    struct Amount {
        double now = 0;
        double least = 0;
        double most = 0;
    };
    virtual std::optional<Amount> spokenAmount() const { return std::nullopt; }
    virtual void describeState(QAccessible::State& /*state*/) const {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heights(width).ideal; }

protected:
    /// Paint within `bounds()` and the bleed; antialiasing is on. A change to any property read here repaints.
    virtual void paint(QPainter& /*painter*/) {}

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Repainter final : Observer {
        explicit Repainter(QWidget* target)
            : widget(target)
        {
        }
        void sourceChanged() override { widget->update(); }
        QWidget* widget;
    };

    Repainter m_repainter{this};
    Property<bool> m_hovered;
    std::optional<Color> m_ink;
    QMargins m_grantedBleed;
};

/// The same questions, of any widget.
Span widthsOf(const QWidget* widget);
Span heightsOf(const QWidget* widget, int width);
std::optional<int> baselineOf(const QWidget* widget, QSize size);
QMargins bleedOf(const QWidget* widget);
Color inkOf(const QWidget* widget);
void placeAt(QWidget* widget, const QRect& frame);

/// Takes a widget off the screen, stops its bindings, and deletes it once the current event is over.
void retire(QWidget* widget);

}  // namespace zelk
