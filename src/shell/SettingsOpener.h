// Opens the Settings window from folders that cannot know it.
#pragma once

#include "core/Shared.h"

#include <QString>

#include <functional>
#include <optional>

namespace zelk {

class SettingsOpener : public Shared<SettingsOpener> {
public:
    SettingsOpener() = default;

    /// Opens the window, or raises it. `app/` sets it.
    std::function<void()> action = [] {};

    /// With no tab, Settings opens on the one that it showed last.
    static void open(const std::optional<QString>& tab = std::nullopt);
};

}  // namespace zelk
