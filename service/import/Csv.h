// Comma-separated values (RFC 4180), row by row, with any kind of line end.
#pragma once

#include <QStringList>

#include <optional>

namespace zelk::service {

class CsvReader {
public:
    explicit CsvReader(QStringView text)
        : m_rest(text)
    {
    }

    /// The cells of the next row that isn't empty, exactly as they were written.
    std::optional<QStringList> next();
    /// Whether the text ended inside quotation marks.
    bool cutShort() const { return m_cutShort; }

private:
    QString cell();

    QStringView m_rest;
    bool m_cutShort = false;
};

}  // namespace zelk::service
