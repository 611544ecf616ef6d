// Any text as an export. Every code that is found must survive the trip through its own link.
#include "service/import/Importer.h"

using namespace zelk::service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Export found;
    try {
        found = withoutRepeats(Export::parse(QString::fromUtf8(QByteArrayView(data, qsizetype(size)))));
    } catch (const zelk::ZelkError&) {
        return 0;
    }
    for (const Export::Login& login : std::as_const(found.logins)) {
        if (login.totp)
            found.tokens.append(tokenOf(login));
    }
    const QDateTime time = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    for (const Export::Token& token : std::as_const(found.tokens)) {
        if (Totp::parse(token.totp.link()).code(time) != token.totp.code(time))
            qFatal("a link gives another code than the export did");
    }
    return 0;
}
