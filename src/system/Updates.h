// Says when a newer version is out, in builds that name an update feed. It installs nothing.
#pragma once

#include "core/Clock.h"
#include "core/ZelkError.h"
#include "platform/UpdateFeed.h"

#include <variant>

namespace zelk {

class Updates : public QObject, public Shared<Updates> {
public:
    struct UpToDate {};
    /// A release is always a newer one.
    using Finding = std::variant<UpToDate, Release, ZelkError>;

    /// `report` tells the user a finding: any of a check that they asked for, and only a release otherwise.
    /// Checks once a day from now on, while the preference is on.
    explicit Updates(std::function<void(const Finding&)> report);

    const bool enabled;

    /// "1.2", or "1.2 (45)" where the build number differs.
    static QString version();
    std::optional<QDateTime> lastCheck() const;

    /// Does nothing unless updates are enabled.
    void checkNow() { check(true); }

private:
    void checkIfDue();
    Task<> check(bool asked);

    std::function<void(const Finding&)> m_report;
};

}  // namespace zelk
