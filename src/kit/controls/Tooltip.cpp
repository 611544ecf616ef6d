/*
 * Replaces Qt's own tooltips through an event filter on the whole application. At most one tip is
 * up at a time, held in `tip` with the place it was asked for, and showing another first takes
 * down the one before.
 */
#include "kit/controls/Tooltip.h"

#include "kit/controls/Popover.h"
#include "kit/controls/Text.h"

#include <QApplication>
#include <QHelpEvent>

namespace zelk {
namespace {

constexpr int widestTip = 340;
constexpr int mostLines = 24;
constexpr QSize pointerSize(12, 16);

// Becomes null by itself if the window is destroyed, for instance along with its owner.
QPointer<FloatingWindow> tip;
QPoint tipPosition;

class TooltipFilter final : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const bool ownsTip = tip && tip->parent() == object;
        auto* widget = qobject_cast<QWidget*>(object);
        switch (event->type()) {
        case QEvent::ToolTip:
            if (!widget || widget->toolTip().isEmpty())
                return false;
            // A repeated request from the owner leaves the tip where it is. Accepting the event
            // and returning true keeps Qt from showing its own.
            if (!ownsTip)
                showTooltip(widget, widget->toolTip(), static_cast<QHelpEvent*>(event)->globalPos());
            event->accept();
            return true;
        case QEvent::ToolTipChange:
            // New text replaces the tip in its old place, and empty text takes it down.
            if (ownsTip)
                showTooltip(widget, widget->toolTip(), tipPosition);
            return false;
        case QEvent::Leave:
        case QEvent::Hide:
            if (ownsTip)
                hideTooltip();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // Hides the tip whoever owns it, and lets the event go on to its target.
            hideTooltip();
            return false;
        default:
            return false;
        }
    }
};

}  // namespace

void installTooltips()
{
    qApp->installEventFilter(new TooltipFilter(qApp));
}

void showTooltip(QWidget* owner, const QString& text, QPoint position)
{
    hideTooltip();
    if (text.isEmpty())
        return;
    const View content =
        zelk::text(text).font(Font::callout).lineLimit(mostLines).lineSpacing(1).maxWidth(widestTip).padding(8, 5);
    tip = new FloatingWindow(content, owner, Qt::ToolTip, 6);
    tip->role = QAccessible::ToolTip;
    tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    tipPosition = position;
    tip->showBeside({position, pointerSize}, Align::leading);
}

void hideTooltip()
{
    // `tip` is cleared first, so events that arrive while the window is retired no longer find it.
    if (QWidget* shown = std::exchange(tip, nullptr))
        retire(shown);
}

}  // namespace zelk
