// The lines that a preview run writes to standard error.
#pragma once

#include <QJsonObject>
#include <QStringList>

namespace zelk::PreviewLog {

/// Writes "preview: ", the text and a newline at once.
void write(const QString& text);

/// `["one", "two"]`
QString list(const QStringList& items);
/// `["saved": false]`, or `[:]` when it is empty.
QString dictionary(const QJsonObject& object);

}  // namespace zelk::PreviewLog
