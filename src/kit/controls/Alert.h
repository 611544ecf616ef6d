// A question in a small modal window, awaited rather than run in an event loop of its own.
#pragma once

#include "core/Task.h"

#include <QList>
#include <QString>

class QWidget;

namespace zelk {

struct AlertButton {
    QString title;
    bool destructive = false;
};

/// `co_await showAlert({"Empty the trash?", detail, {{"Empty Trash", true}, {"Cancel"}}})`
struct Alert {
    QString message;
    QString detail;
    /// Return presses the first, unless it is destructive. Escape, or closing the window, answers with the last.
    QList<AlertButton> buttons{{"OK"}};
    /// The title of a check box, such as "Don't ask again"; empty for none.
    QString suppression;
};

struct AlertAnswer {
    /// Its position in `Alert::buttons`.
    qsizetype button = 0;
    bool suppressed = false;

    bool isFirst() const { return button == 0; }
};

/// Blocks the whole application, or as a sheet only the window of `sheetOf`, with which it also goes.
OneShot<AlertAnswer> showAlert(const Alert& alert, QWidget* sheetOf = nullptr);

}  // namespace zelk
