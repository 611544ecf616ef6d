#include "model/Domain.h"

#include "core/Strings.h"

#include <QLocale>
#include <QRegularExpression>

namespace zelk::Domain {
namespace {

constexpr std::pair<QStringView, const char*> regionalEndings[] = {
    {u"tr", "com.tr"},
    {u"gb", "co.uk"},
    {u"jp", "co.jp"},
    {u"au", "com.au"},
    {u"br", "com.br"},
    {u"in", "co.in"},
    {u"nz", "co.nz"},
    {u"za", "co.za"},
    {u"kr", "co.kr"},
};

bool isIPv4(const QString& host)
{
    const QStringList pieces = host.split(u'.');
    return pieces.size() == 4 && std::ranges::all_of(pieces, [](const QString& piece) {
        bool read = false;
        return keeping(piece, isAsciiDigit) == piece && piece.toUInt(&read) <= 255 && read;
    });
}

// A letter includes the marks that follow it, which many scripts cannot be written without.
bool isLabel(const QString& label)
{
    static const QRegularExpression form(R"(\A(?!-)(?:[\p{L}\p{N}]\p{M}*|-){1,63}(?<!-)\z)");
    return form.match(label).hasMatch();
}

bool isTopLevel(const QString& label)
{
    static const QRegularExpression letters(R"(\A(?:\p{L}\p{M}*){2,}\z)");
    return label.startsWith(u"xn--") || letters.match(label).hasMatch();
}

QString hostIn(const QString& typed)
{
    static const QRegularExpression afterAuthority("[/?#]");
    QString text = typed.trimmed().toLower();
    if (const qsizetype scheme = text.indexOf(u"://"); scheme >= 0)
        text.remove(0, scheme + 3);
    text = text.section(afterAuthority, 0, 0).section(u'@', -1);
    if (text.count(u':') == 1)
        text = text.section(u':', 0, 0);
    if (text.startsWith(u"www."))
        text.remove(0, 4);
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

}  // namespace

std::optional<QString> normalize(const QString& typed)
{
    const QString host = hostIn(typed);
    const QStringList labels = host.split(u'.');
    const bool named = labels.size() >= 2 && std::ranges::all_of(labels, isLabel) && isTopLevel(labels.last());
    return named || host == u"localhost" || isIPv4(host) ? std::optional(host) : std::nullopt;
}

QStringList endings()
{
    QStringList endings{"com"};
    const QString region = QLocale::territoryToCode(QLocale().territory()).toLower();
    if (region.size() != 2 || region == u"us")
        return endings;
    for (const auto& [known, ending] : regionalEndings) {
        if (known == region)
            endings.append(ending);
    }
    return endings << region;
}

}  // namespace zelk::Domain
