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

    QStringList cells{cell()};
    while (m_rest.startsWith(u',')) {
        m_rest = m_rest.sliced(1);
        cells.append(cell());
    }
    return cells;
}

QString CsvReader::cell()
{
    QString text;
    // Two quoted runs that touch are one, with a quotation mark between them.
    for (bool first = true; m_rest.startsWith(u'"'); first = false) {
        const qsizetype end = m_rest.indexOf(u'"', 1);
        if (end < 0) {
            m_cutShort = true;
            m_rest = {};
            break;
        }
        text += first ? m_rest.sliced(1, end - 1) : m_rest.first(end);
        m_rest = m_rest.sliced(end + 1);
    }
    const auto end = std::ranges::find_if(m_rest, [](QChar next) { return next == u',' || isLineEnd(next); });
    text += QStringView(m_rest.begin(), end);
    m_rest = QStringView(end, m_rest.end());
    return text;
}

}  // namespace zelk::service
