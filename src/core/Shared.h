// Gives a long-lived service its `shared()`, without making it a global: whoever creates the object owns it.
#pragma once

#include <QtGlobal>

namespace zelk {

template <typename Service>
class Shared {
public:
    /// The one instance alive. The application makes it at launch; a test makes a fresh one.
    static Service& shared()
    {
        if (!s_instance)
            qFatal("%s: no instance is alive", Q_FUNC_INFO);
        return *static_cast<Service*>(s_instance);
    }

    Shared(const Shared&) = delete;  // NOLINT(bugprone-crtp-constructor-accessibility)
    Shared& operator=(const Shared&) = delete;

private:
    friend Service;

    Shared()
    {
        Q_ASSERT(!s_instance);
        s_instance = this;
    }
    ~Shared() { s_instance = nullptr; }

    static inline Shared* s_instance = nullptr;
};

}  // namespace zelk
