// Hearing a widget's events without deriving from it.
#pragma once

#include <QEvent>

#include <functional>

class QWidget;

namespace zelk {

/// Calls `handle` ahead of `target` for each of its events; true keeps the event from it.
void onEvent(QObject* target, std::function<bool(QEvent&)> handle);

/// Calls `changed` when the widget comes on screen and when it leaves it, minimising included.
void onShownChange(QWidget* widget, std::function<void(bool shown)> changed);

}  // namespace zelk
