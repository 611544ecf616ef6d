#include "kit/style/Symbols.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace zelk::Symbols {
namespace {

enum class Variant {
    plain,
    small,
    large,
    /// So dense that its lines would run together if they were thickened.
    fine,
    /// Turned by a quarter.
    upright,
    slashed,
    /// With a padlock in its middle.
    locked,
};

struct Symbol {
    const char* name;
    Variant variant;
    const char* outlines;
};

constexpr Symbol table[] = {
#include "SymbolTable.inc"
};

constexpr double grid = 16;  // the side of the icons' own square

const Symbol* find(const QString& name)
{
    const auto* found = std::ranges::find_if(table, [&](const Symbol& row) { return name == QLatin1String(row.name); });
    return found == std::end(table) ? nullptr : found;
}

void render(QPainter& painter, const Symbol& symbol, const QRectF& rect, double thickening)
{
    const QByteArray svg = R"(<svg viewBox="-1 -1 18 18" stroke-linejoin="round" stroke=")"
        + QByteArray(thickening > 0 ? "black" : "none") + R"(" stroke-width=")" + QByteArray::number(thickening) + "\">"
        + symbol.outlines + "</svg>";
    const double border = rect.width() / grid;
    QSvgRenderer(svg).render(&painter, rect.adjusted(-border, -border, border, border));
}

/// In black, on a square of side `grid` around the origin.
void draw(QPainter& painter, const Symbol& symbol, double thickening)
{
    const double zoom = symbol.variant == Variant::small ? 0.86 : symbol.variant == Variant::large ? 1.3 : 1;
    if (symbol.variant == Variant::upright)
        painter.rotate(90);
    render(painter, symbol, QRectF(-grid * zoom / 2, -grid * zoom / 2, grid * zoom, grid * zoom), thickening);

    if (symbol.variant == Variant::locked)
        render(painter, *find("lock.fill"), QRectF(-3, -4, 6, 6), 0);
    if (symbol.variant == Variant::slashed) {
        const QLineF slash(-6.5, -6.5, 6.5, 6.5);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.setPen(QPen(Qt::black, 3 + thickening));
        painter.drawLine(slash);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(Qt::black, 1 + thickening, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(slash);
    }
}

class SymbolIcon final : public QIconEngine {
public:
    SymbolIcon(QString name, Color color)
        : m_name(std::move(name))
        , m_color(color)
    {
    }

    QIconEngine* clone() const override { return new SymbolIcon(m_name, m_color); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const QRectF inner = QRectF(rect) - (QMarginsF() + rect.width() / grid);
        Symbols::paint(*painter, m_name, inner, m_color.opacity(mode == QIcon::Disabled ? 0.35 : 1));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

private:
    QString m_name;
    Color m_color;
};

}  // namespace

QIcon icon(const QString& name, Color color)
{
    return QIcon(new SymbolIcon(name, color));
}

QStringList names()
{
    QStringList all;
    for (const Symbol& symbol : table)
        all.append(symbol.name);
    return all;
}

bool exists(const QString& name)
{
    return find(name) != nullptr;
}

int side(double fontSize)
{
    return qRound(fontSize * 1.08);
}

void paint(QPainter& painter, const QString& name, const QRectF& rect, Color color, QFont::Weight weight)
{
    const double scale = painter.device()->devicePixelRatioF();
    const int pixels = qRound(std::min(rect.width(), rect.height()) * scale);
    if (name.isEmpty() || pixels <= 0)
        return;
    const QColor ink = color;
    const QString key = QString::asprintf("symbol %d %x %d %g ", pixels, ink.rgba(), weight, scale) + name;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const Symbol* symbol = find(name);
        Q_ASSERT_X(symbol, "unknown symbol", qPrintable(name));
        if (!symbol)
            return;
        const int whole = pixels + 2 * (pixels / 16 + 1);  // room for thickened outlines
        picture = QPixmap(whole, whole);
        picture.fill(Qt::transparent);
        QPainter canvas(&picture);
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.translate(whole / 2., whole / 2.);
        canvas.scale(pixels / grid, pixels / grid);
        // A solid icon's cut-outs would close up if it were thickened like a line.
        const double thickening = 0.2 + std::max(0, weight - QFont::Normal) / 500.;
        draw(canvas, *symbol, name.endsWith(".fill") || symbol->variant == Variant::fine ? 0 : thickening);
        canvas.resetTransform();
        canvas.setCompositionMode(QPainter::CompositionMode_SourceIn);
        canvas.fillRect(picture.rect(), ink);
        canvas.end();
        picture.setDevicePixelRatio(scale);
        QPixmapCache::insert(key, picture);
    }
    const QPointF corner = rect.center() * scale - QPointF(picture.width(), picture.height()) / 2;
    painter.drawPixmap(QPointF(corner.toPoint()) / scale, picture);
}

}  // namespace zelk::Symbols
