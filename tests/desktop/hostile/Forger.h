// Makes up what a service says: records of every kind, with names and sizes that nobody would choose.
#pragma once

#include "desktop/hostile/Dice.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zelk {

/// Every secret in a run holds this, so that one search finds any of them.
inline const QString secretMark = "s3cr3t";
/// The user types the one when a dialog asks for a site, and never the other.
inline const QString typedDomain = "typed.example";
inline const QString untypedDomain = "untyped.example";

class Forger {
public:
    struct Message {
        QString name;
        QJsonObject body;
    };

    explicit Forger(Dice& dice)
        : m_dice(dice)
    {
    }

    Message request();
    Message event();
    /// A sound result for an operation that changes nothing.
    QJsonValue result(const QString& op);

    QString text();
    QJsonObject entry();
    QJsonArray entries();
    /// A value of any type.
    QJsonValue junk();
    /// The same, but for one part somewhere in it that is missing or junk.
    QJsonValue damaged(const QJsonValue& value);

private:
    template <typename Make>
    QJsonArray list(Make make, int usually = 4);
    /// Without some of its keys.
    QJsonObject thinned(QJsonObject object, const QStringList& kept = {});

    bool flag() { return m_dice.oneIn(2); }
    QString name();
    QString agent();
    QString site();
    QString id();
    QString ask();
    QString date();
    QString secret();
    QString command();
    QString picture();
    QJsonValue number();
    QJsonObject activity();
    QJsonObject remoteStatus();
    QJsonObject codes();
    QJsonObject parsedImport();

    Dice& m_dice;
};

}  // namespace zelk
