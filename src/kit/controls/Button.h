// What every pressable control is made of: a box around a label, worked by pointer, keyboard and screen reader.
#pragma once

#include "kit/layout/Stack.h"
#include "kit/layout/View.h"

namespace zelk {

class Button : public Stack {
public:
    Button();

    /// Runs the action, if the button is enabled.
    void click();
    /// Followed, like a property.
    bool isPressed() const { return m_pressed(); }
    void setChecked(bool checked);

    Span widths() const override;
    QString spokenText() const override;
    QString spokenValue() const override { return value ? untracked(value) : QString(); }
    void describeState(QAccessible::State& state) const override;

    Action action;
    /// What a picker shows. A button with a value is not named by its text.
    std::function<QString()> value;
    /// For a button that opens and closes what lies under it.
    std::function<bool()> expanded;
    double disabledOpacity = 0.45;
    /// Up to this width the label is never cut for lack of room.
    int firmWidth = 0;
    /// The window's default button, which Return presses wherever the focus is, unless on another button.
    bool isDefault = false;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool takes(const QKeyEvent& key) const;
    bool windowHasDefault() const;
    void showFocusRing(bool shown);

    Property<bool> m_pressed;
    bool m_held = false;
    std::optional<bool> m_checked;
    QPointer<QWidget> m_focusRing;
    /// Whether its window, rather than the user, gave it the focus that it has.
    bool m_handedFocus = false;
    /// It has the focus, or will again when its window comes forward.
    bool m_keepsFocus = false;
};

}  // namespace zelk
