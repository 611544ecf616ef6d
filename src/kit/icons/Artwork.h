// A drawing from the assets folder, which is compiled into the program.
#pragma once

#include <QPainter>

#include <optional>

namespace zelk {

class Artwork {
public:
    /// The SVG file of this name, such as "brands/visa"; none when it is missing or unreadable. Each is read once.
    static std::optional<Artwork> named(const QString& name);

    /// The same shapes, all in one colour.
    Artwork tinted(const QColor& colour) const;

    /// Draws it as large as fits the box.
    void paint(QPainter& painter, const QRectF& box, Qt::Alignment alignment = Qt::AlignCenter) const;

    bool operator==(const Artwork&) const = default;

private:
    explicit Artwork(QString name);

    QString m_name;
    std::optional<QColor> m_tint;
};

/// Draws a picture that `draw` makes once for each `key`, size and screen scale. `draw` works from (0, 0), in points.
void paintCached(QPainter& painter, const QRectF& box, const QString& key, const std::function<void(QPainter&)>& draw);

}  // namespace zelk
