// Where a login's codes can come from (an imported code, a QR code, a typed key), and what became of the choice.
#pragma once

#include "core/Task.h"
#include "kit/layout/Value.h"
#include "model/Entry.h"

namespace zelk {

/// Its tasks hold it weakly: the form outlives its picker, and is not touched once the picker is gone.
class TwoFASources : public QObject, public std::enable_shared_from_this<TwoFASources> {
public:
    enum class Mode { list, scan, paste };

    /// An imported code as the list shows it.
    struct Row {
        QString title;
        QString subtitle;
        bool operator==(const Row&) const = default;
    };
    struct Status {
        QString text;
        bool good = false;
        bool operator==(const Status&) const = default;
    };

    TwoFASources(Value<QStringList> hints, Binding<QString> otp, Binding<std::optional<QString>> fromID);

    Property<Mode> mode{Mode::list};
    Property<QString> query;
    Property<bool> camera;

    /// The codes that were imported on their own, in the store's order.
    const Computed<QList<Entry>> library;
    /// The ids of those that match the search, the likely ones first.
    const Computed<QStringList> ranked;

    Row row(const QString& id) const;
    bool searchable() const { return library().size() >= 7; }
    QString listTitle() const;
    std::optional<Status> status() const;

    bool isPicked(const QString& id) const { return m_fromID.get() == id; }
    QString secret() const { return m_otp.get(); }

    void pick(const QString& id);
    void useSecret(const QString& text);
    Task<> scanScreen();
    /// Takes a setup code and closes the camera sheet; ignores any other.
    void cameraFound(const QString& payload);

private:
    QStringList rank() const;
    Task<> check(QString text);

    Value<QStringList> m_hints;
    Binding<QString> m_otp;
    Binding<std::optional<QString>> m_fromID;
    Property<std::optional<QString>> m_preview;
    Property<std::optional<QString>> m_problem;
};

}  // namespace zelk
