// The box that puts its children in a row or a column, and how a stack shares out its room.
#pragma once

#include "kit/layout/Box.h"

namespace zelk {

struct StackOptions {
    int spacing = 8;
    Insets margins;
    /// Across the stack. Unless given, a row centres its children and a column puts them at the leading edge.
    std::optional<Align> align;
};

class Stack : public Box {
public:
    explicit Stack(Qt::Orientation axis = Qt::Vertical, const StackOptions& options = {.spacing = 0});

    Qt::Orientation axis() const { return m_axis; }

protected:
    Span contentWidths() const override;
    Span contentHeights(int width) const override;
    QList<QRect> frames(QSize size) const override;
    void arrange() override;

private:
    int gaps() const;
    int widthAcross(const QWidget* item, int room) const;
    QList<int> widthsAlong(int room) const;
    QList<QRect> baselineFrames(const QList<int>& widths) const;

    Qt::Orientation m_axis;
    int m_spacing;
    Align m_align;
};

/// Takes the room along its stack that nobody else wants.
class Spacer final : public Element {
public:
    explicit Spacer(int least);

    Span widths() const override { return along(Qt::Horizontal); }
    Span heights(int) const override { return along(Qt::Vertical); }

private:
    Span along(Qt::Orientation axis) const;

    int m_least;
};

}  // namespace zelk
