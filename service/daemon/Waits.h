// How many seconds zelk waits for the user, by kind of request. They are no secret and can be set while locked.
#pragma once

#include <QJsonObject>

namespace zelk::service {

class Waits {
public:
    explicit Waits(QString folder)
        : m_folder(std::move(folder))
    {
    }

    /// Every kind of request, with its default where the user chose nothing.
    QJsonObject read() const;
    /// Changes those that are given.
    void write(const QJsonObject& changes);

private:
    QString path() const { return m_folder + "/waits.json"; }

    QString m_folder;
};

}  // namespace zelk::service
