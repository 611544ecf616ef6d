// A window of the registry: as large as its content, growing and shrinking at its lower edge, always on the screen.
#pragma once

#include "kit/layout/ViewWindow.h"
#include "shell/WindowContent.h"

namespace zelk {

class FittedWindow final : public ViewWindow {
public:
    /// With an `ownTitle`, the window goes without a frame and shows the title and a close button at its top.
    FittedWindow(const WindowContent& content, const std::optional<QDateTime>& deadline, bool floating,
        const QString& ownTitle = {});

    /// Hears that the user wants the window closed, which it never does by itself.
    Action onCloseRequest;
    /// The deadline no longer holds, and its countdown goes.
    void stopCountdown() { *m_counting = false; }

private:
    FittedWindow(const WindowContent& content, const std::optional<QDateTime>& deadline, bool floating,
        const QString& ownTitle, std::shared_ptr<Property<bool>> counting);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    bool hasCollapsed() const;

    QWidget* m_body;
    std::shared_ptr<Property<bool>> m_counting;
    std::optional<QPoint> m_pressedAt;
};

}  // namespace zelk
