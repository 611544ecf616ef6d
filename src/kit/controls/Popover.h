// Small frameless windows that float beside something.
#pragma once

#include "kit/layout/Dynamic.h"
#include "kit/layout/ViewWindow.h"

namespace zelk {

/// Gives `anchor` a popover that is open while `shown` is true. A click outside it, or Escape, sets `shown` false.
View withPopover(View anchor, Binding<bool> shown, Build content);

/// A rounded, bordered surface as large as its content. `kind` is a popup, a tooltip or a plain window.
class FloatingWindow : public ViewWindow {
public:
    FloatingWindow(View content, QWidget* owner, Qt::WindowType kind = Qt::Popup, double radius = 10);

    /// Under a rectangle of the screen, or over it where there is no room, and always on that screen.
    void showBeside(const QRect& anchor, Align align = Align::center);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveBesideAnchor();

    std::optional<QRect> m_anchor;
    Align m_align = Align::center;
};

}  // namespace zelk
