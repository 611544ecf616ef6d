// The boxes besides stacks: children over one another, in a grid, and flowing like words.
#pragma once

#include "kit/layout/Box.h"

namespace zelk {

class Layers final : public Box {
public:
    /// With a `base`, that child alone decides the size.
    Layers(Align across, Align down, QWidget* base = nullptr);

    bool isVacant() const override { return m_base ? !items().contains(m_base) : Box::isVacant(); }
    QMargins bleed() const override;

private:
    Span contentWidths() const override;
    Span contentHeights(int width) const override;
    QList<QRect> frames(QSize size) const override;

    Align m_across;
    Align m_down;
    QWidget* m_base;
};

struct GridOptions {
    /// Of equal width. With none, children keep their own widths and wrap like words.
    int columns = 0;
    int spacing = 6;
    int rowSpacing = spacing;
};

class Grid final : public Box {
public:
    explicit Grid(const GridOptions& options);

private:
    Span contentWidths() const override;
    Span contentHeights(int width) const override;
    QList<QRect> frames(QSize size) const override;

    QList<QRect> cells(int width) const;

    GridOptions m_options;
};

}  // namespace zelk
