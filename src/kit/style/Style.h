// Draws those of Qt's own widgets that the application uses: menus, scroll bars, text inputs, the file panel.
#pragma once

#include <QProxyStyle>

namespace zelk {

class Style final : public QProxyStyle {
public:
    /// Properties of a menu's QAction.
    static constexpr const char* symbolProperty = "symbol";
    static constexpr const char* destructiveProperty = "destructive";

    Style();

    /// Cuts the corners off a frameless window, which needs no compositor.
    static void roundWindow(QWidget* window, double radius);

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* result) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
        const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget) const override;
};

}  // namespace zelk
