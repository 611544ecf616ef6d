// Movement: numbers that spring to their target, and repainting on a beat. Nothing moves while it is hidden.
#pragma once

#include "core/Clock.h"
#include "core/Observe.h"

#include <QVariantAnimation>

class QWidget;

namespace zelk {

struct Spring {
    /// Roughly how long it takes, in seconds.
    double response = 0.25;
    /// 1 settles without overshooting.
    double damping = 0.85;

    Duration settlingTime() const;
};

/// A number on its way to a target. Reading it is followed, so an element that reads it while painting is repainted.
class Animated {
public:
    /// While `widget` is hidden the number jumps.
    explicit Animated(QWidget* widget, double initial = 0, Spring spring = {});

    double operator()() const { return m_value(); }
    double target() const { return m_target; }

    /// On the way it keeps its speed, so it can follow a target that moves, such as the pointer.
    void moveTo(double target);
    void jumpTo(double target);

private:
    void advance();

    QWidget* m_widget;
    Spring m_spring;
    Property<double> m_value;
    double m_speed = 0;
    int m_elapsed = 0;  // of `m_run`, in milliseconds
    double m_target;
    QVariantAnimation m_run;
};

namespace Motion {

/// With motion off every `Animated` jumps, so that a picture shows where things end up.
void setEnabled(bool enabled);
bool isEnabled();

/// Calls `beat` at each `interval` of real time while `widget` is shown. Equal intervals share one timer.
/// For looks only: what the product does in time belongs to `Clock`.
void whileShown(QWidget* widget, Duration interval, std::function<void()> beat);

}  // namespace Motion
}  // namespace zelk
