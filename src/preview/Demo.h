// What a preview run shows: picks from the vault as it was when the run began, and invented requests and drafts.
#pragma once

#include "model/Entry.h"

#include <QMap>

namespace zelk {

class Demo {
public:
    /// As the service would send it.
    struct Request {
        QString op;
        QJsonObject args;
    };
    static constexpr auto saveAsk = "preview-save";

    /// A clean demo leaves "PREVIEW: " off the agents' notes, for pictures that are to be published.
    Demo(QList<Entry> entries, const QString& preferredName, bool clean);

    std::optional<Entry> first(const std::function<bool(const Entry&)>& matches) const;
    std::optional<Entry> named(const QString& name) const;
    std::optional<Entry> ofKind(const QString& kind) const;
    std::optional<Entry> value(bool secret) const;
    std::optional<Entry> codeEntry() const { return first(&Entry::library); }
    /// The one of the preferred name, else the first that is more than a 2FA code.
    std::optional<Entry> demoEntry() const;

    /// The request that a step stands for, if it stands for one.
    std::optional<Request> request(const QString& step) const;
    /// A save request that waits on `saveAsk`.
    Request withdrawnRequest() const;

    /// What the editor of a new entry is filled with, by field. Most kinds have nothing.
    static QMap<QString, QString> drafts(Kind kind);

private:
    QString note(const QString& text) const { return m_clean ? text : "PREVIEW: " + text; }
    QString idOf(const QString& name) const { return named(name).value_or(Entry()).id; }
    Request command(const QString& folder, const QString& line, const QJsonArray& blanks, const QString& why) const;
    Request change(const QString& action, const QJsonObject& change) const;

    QList<Entry> m_entries;
    QString m_preferredName;
    bool m_clean;
};

}  // namespace zelk
