// The small pictures that stand beside text, by name. symbols.txt lists them; an unlisted name fails an assertion.
#pragma once

#include "kit/style/Color.h"

#include <QFont>
#include <QIcon>
#include <QStringList>

class QPainter;

namespace zelk::Symbols {

QStringList names();
bool exists(const QString& name);

/// The side of the square that a symbol takes beside text of this size.
int side(double fontSize);

/// Centred in `rect`, as large as its shorter side. An empty name paints nothing.
void paint(
    QPainter& painter, const QString& name, const QRectF& rect, Color color, QFont::Weight weight = QFont::Normal);

/// For a widget of Qt's own. It follows the appearance and is sharp at any scale.
QIcon icon(const QString& name, Color color);

}  // namespace zelk::Symbols
