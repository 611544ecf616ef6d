/*
 * Installs a filter object that is a child of its target and so goes when the target does.
 * Handlers run untracked, so what they read isn't followed by an observer that is reading at the
 * time.
 */
#include "kit/layout/Events.h"

#include "core/Observe.h"

#include <QWidget>

namespace zelk {
namespace {

class Filter final : public QObject {
public:
    Filter(QObject* target, std::function<bool(QEvent&)> handle)
        : QObject(target)
        , m_handle(std::move(handle))
    {
        target->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return untracked([&] { return m_handle(*event); });
    }

    std::function<bool(QEvent&)> m_handle;
};

}  // namespace

void onEvent(QObject* target, std::function<bool(QEvent&)> handle)
{
    new Filter(target, std::move(handle));
}

void onShownChange(QWidget* widget, std::function<void(bool)> changed)
{
    if (widget->isVisible())
        changed(true);
    // `shown` is read after the first call and then filters out repeats; returning false lets the
    // widget have the event too.
    onEvent(widget, [changed = std::move(changed), shown = widget->isVisible()](QEvent& event) mutable {
        const bool shows = event.type() == QEvent::Show;
        if ((shows || event.type() == QEvent::Hide) && std::exchange(shown, shows) != shows)
            changed(shows);
        return false;
    });
}

}  // namespace zelk
