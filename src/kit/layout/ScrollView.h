// Content that scrolls up and down under a thin bar.
#pragma once

#include "kit/layout/View.h"

class QScrollBar;

namespace zelk {

struct ScrollOptions {
    /// With one, it is as tall as its content up to this height; without, it takes the room it is given.
    std::optional<int> maxHeight;
    bool showsBar = true;
};

/// The content gets the whole width, and the whole height too if it grows.
View scrollView(View content, const ScrollOptions& options = {});

/// Scrolls whatever holds `widget` just far enough to show `area` of it, or all of it.
void scrollTo(QWidget* widget, std::optional<QRect> area = {});

class ScrollView final : public Box {
public:
    ScrollView(View content, const ScrollOptions& options);

    /// How far it has scrolled. Followed, like a property.
    int offset() const { return m_offset(); }
    void setOffset(int offset);
    /// The part of `descendant` that is in view, in that widget's coordinates; it may lie outside it.
    QRect viewport(const QWidget* descendant) const;
    /// Has `moved` called, while `owner` lives, whenever other content may have come into view.
    void onViewportChange(QObject* owner, Action moved);

    bool isVacant() const override { return false; }
    QMargins bleed() const override { return {}; }

private:
    Span contentWidths() const override;
    Span contentHeights(int width) const override;
    QList<QRect> frames(QSize size) const override;
    void arrange() override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void placeContent();

    ScrollOptions m_options;
    Box* m_content;
    QScrollBar* m_bar;
    Property<int> m_offset;
    QList<std::pair<QPointer<QObject>, Action>> m_listeners;
};

/// The nearest one around `widget`, or null.
ScrollView* enclosingScrollView(const QWidget* widget);

}  // namespace zelk
