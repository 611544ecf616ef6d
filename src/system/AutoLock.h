// Locks the vault when the computer sleeps, or after so many minutes in which neither the user nor an agent did
// anything.
#pragma once

#include "core/Task.h"

#include <QObject>

namespace zelk {

class AutoLock : public QObject {
public:
    ~AutoLock() override;

    void start();

private:
    static void onSleep();
    static Task<> check();
};

}  // namespace zelk
