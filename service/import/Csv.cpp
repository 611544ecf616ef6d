/*
 * Splits a text into rows and cells by moving one view, m_rest, forward over it. All the views
 * point into the caller's characters, so the text must outlive the reader. next() notes where its
 * row began and what m_cutShort was before it; line() and skipRow() work from those notes and so
 * speak of the row read last.
 */
#include "service/import/Csv.h"

namespace zelk::service {
namespace {

bool isLineEnd(QChar character)
{
    return character == u'\n' || character == u'\r';
}

}  // namespace

std::optional<QStringList> CsvReader::next()
{
    while (!m_rest.isEmpty() && isLineEnd(m_rest.front()))
        m_rest = m_rest.sliced(1);
    if (m_rest.isEmpty())
        return std::nullopt;

    m_row = m_rest;
    m_cutShortBefore = m_cutShort;
    QStringList cells{cell()};
    while (m_rest.startsWith(u',')) {
        m_rest = m_rest.sliced(1);
        cells.append(cell());
    }
    return cells;
}

qsizetype CsvReader::line()
{
    // A row starts after a line end, never between the two characters of "\r\n".
    const qsizetype start = m_row.data() - m_text.data();
    for (; m_counted < start; ++m_counted) {
        const QChar character = m_text[m_counted];
        if (character == u'\r' || (character == u'\n' && (m_counted == 0 || m_text[m_counted - 1] != u'\r')))
            ++m_lines;
    }
    return m_lines;
}

void CsvReader::skipRow()
{
    // m_row reaches to the end of the text, so this finds the first line end even when it lies
    // inside quotation marks.
    const auto end = std::ranges::find_if(m_row, isLineEnd);
    m_rest = QStringView(end, m_row.end());
    // An open quotation mark in the dropped row no longer counts, as its lines are read again.
    m_cutShort = m_cutShortBefore;
}

QString CsvReader::cell()
{
    QString text;
    // Two quoted runs that touch are one, with a quotation mark between them.
    for (bool first = true; m_rest.startsWith(u'"'); first = false) {
        const qsizetype end = m_rest.indexOf(u'"', 1);
        if (end < 0) {
            text += first ? m_rest.sliced(1) : m_rest;
            m_cutShort = true;
            m_rest = {};
            break;
        }
        // For "a""b" the first run gives a; the second keeps its opening mark and gives "b, which
        // makes a"b.
        text += first ? m_rest.sliced(1, end - 1) : m_rest.first(end);
        m_rest = m_rest.sliced(end + 1);
    }
    const auto end = std::ranges::find_if(m_rest, [](QChar next) { return next == u',' || isLineEnd(next); });
    text += QStringView(m_rest.begin(), end);
    m_rest = QStringView(end, m_rest.end());
    return text;
}

}  // namespace zelk::service
