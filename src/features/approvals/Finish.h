// How a form answers the service.
#pragma once

#include <QJsonObject>

#include <functional>

namespace zelk {

/// Sends the reply and closes the dialog. Only the first call does anything.
using Finish = std::function<void(QJsonObject reply)>;

}  // namespace zelk
