// A line of the sidebar that stands for a page: a press goes there, and it is highlighted while that page is shown.
#pragma once

#include "features/vault/sidebar/SidebarModel.h"
#include "kit/layout/Stack.h"
#include "kit/layout/Value.h"

namespace zelk {

class SelectableRow : public Stack {
public:
    /// From the list's edge to the highlight, and from there to the content.
    static constexpr int outerInset = 10;
    static constexpr int innerInset = 8;

    /// `name` is what a screen reader says of it.
    SelectableRow(std::shared_ptr<SidebarModel> model, Route route, int height, Value<QString> name);

    bool isSelected() const { return m_selected(); }
    QString spokenText() const override { return untracked(m_name); }
    void describeState(QAccessible::State& state) const override;

    Action doubleClicked;

private:
    void announceFocus();

    void paint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::shared_ptr<SidebarModel> m_model;
    Route m_route;
    Value<QString> m_name;
    Property<bool> m_selected;
};

}  // namespace zelk
