// The frame of the main window. Closing it takes its pages down, with whatever they had revealed.
#pragma once

#include "kit/layout/ViewWindow.h"

namespace zelk {

class MainWindow final : public ViewWindow {
public:
    MainWindow();

    void setVisible(bool visible) override;

private:
    void closeEvent(QCloseEvent* event) override;

    bool m_open = false;
};

}  // namespace zelk
