// Comma-separated values (RFC 4180), row by row, with any kind of line end.
#pragma once

#include <QStringList>

#include <optional>

namespace zelk::service {

class CsvReader {
public:
    explicit CsvReader(QStringView text)
        : m_text(text)
        , m_rest(text)
    {
    }

    /// The cells of the next row that isn't empty, exactly as they were written.
    std::optional<QStringList> next();
    /// Whether the text ended inside quotation marks.
    bool cutShort() const { return m_cutShort; }

    /// The line, counted from 1, on which the last row began.
    qsizetype line();
    /// Drops the last row, and reads on from the line after the one on which it began: a quotation mark that
    /// was never closed took in the lines after it.
    void skipRow();

private:
    QString cell();

    QStringView m_text;
    QStringView m_rest;
    bool m_cutShort = false;

    QStringView m_row;
    bool m_cutShortBefore = false;
    qsizetype m_lines = 1;
    qsizetype m_counted = 0;  // where counting the line ends stopped
};

}  // namespace zelk::service
