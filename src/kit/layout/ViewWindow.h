// A window that shows a view.
#pragma once

#include "kit/layout/Stack.h"
#include "kit/layout/View.h"

namespace zelk {

/// When it is shown or comes to the front with no control focused, its first field takes the focus, else its first
/// control, unless a view asks for it. Tab follows the order of the views.
class ViewWindow : public Stack {
public:
    enum class Sizing {
        /// Always as large as its content wants to be, but never larger than the screen: long text is then cut.
        fitsContent,
        /// The user's to resize, down to the least that the content needs: give that a `minWidth` and `minHeight`.
        resizable,
    };

    explicit ViewWindow(View content = {}, Sizing sizing = Sizing::fitsContent);

    /// Retires the content that it had.
    void setContent(View content);
    /// Takes its size now. It does so by itself when it is shown and when its content changes.
    void fit();

    void setVisible(bool visible) override;

    /// The most of a screen that a window's content may take, leaving room for the desktop's frame and its bars.
    static QSize room(const QScreen* screen);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Sizing m_sizing;
    QPointer<QWidget> m_content;
};

}  // namespace zelk
