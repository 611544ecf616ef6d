// A window that blocks the one it belongs to until it is dealt with.
#pragma once

#include "kit/layout/Dynamic.h"
#include "kit/layout/ViewWindow.h"

namespace zelk {

/// Gives the window of `anchor` a sheet that is open while `shown` is true. Its close button sets `shown` false.
View withSheet(View anchor, Binding<bool> shown, Build content);

/// Once a window that blocks its owner goes, the owner is active again, and a screen reader hears of it: else it would
/// say nothing more, not even what has the focus.
void handsBackFocus(QWidget* blocking);

class SheetWindow final : public ViewWindow {
public:
    /// With no owner it blocks the whole application.
    SheetWindow(View content, QWidget* owner);

    /// Shows it in front, over the middle of the window that it blocks.
    void present();
    /// Takes it away for good.
    void dismiss();

    /// Called after the user has closed it through its frame, which dismisses it.
    Action closed;

private:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace zelk
