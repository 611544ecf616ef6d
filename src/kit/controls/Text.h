// Text and symbols. Both take their font and ink from the views around them. Text is never markup, and wraps unless
// it is given a `lineLimit`.
#pragma once

#include "kit/controls/TextLayout.h"
#include "kit/style/Motion.h"

namespace zelk {

View text(Value<QString> text);

/// `styledText({{.text = agent, .ink = color}, {" wants to run a command"}})`, or a lambda that gives `TextRuns`.
View styledText(Value<TextRuns> runs);
View styledText(std::initializer_list<TextRun> runs);

/// One of `Symbols`, sized to go with the font. An empty name takes no room.
View symbol(Value<QString> name);
/// One that springs round its centre, clockwise, to stand at `degrees`.
View turningSymbol(const QString& name, Value<double> degrees, Spring spring = {});

/// A symbol before a text, lined up with its first line.
View label(Value<QString> title, Value<QString> symbolName, int spacing = 5);

class TextElement final : public Element {
public:
    TextElement();

    void setRuns(TextRuns runs);
    void restyle(const std::function<void(TextStyle&)>& change);
    void makeSelectable();

    /// What is on the screen, with the ellipsis where it is cut.
    QString shownText() const { return layout().shownText(bounds().size()); }
    QString selectedText() const;

    Span widths() const override;
    Span heights(int width) const override;
    std::optional<int> baseline(QSize) const override { return layout().baseline(); }
    QString spokenText() const override;

private:
    TextLayout& layout() const;
    void reset();
    void select(int anchor, int cursor);
    void selectWordAt(int position);
    void copy() const;
    bool handleSelection(QEvent& event);

    void paint(QPainter& painter) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

    TextRuns m_runs;
    TextStyle m_style;
    mutable std::optional<TextLayout> m_layout;
    QRect m_exposed;
    bool m_selectable = false;
    int m_anchor = 0;
    int m_cursor = 0;
};

}  // namespace zelk
