// The pasteboard, and what must be in place outside the application's own folder.
#pragma once

#include "core/Clock.h"

#include <QString>

#include <optional>

namespace zelk::Setup {

inline constexpr Duration secretLifetime = 45s;
inline constexpr Duration codeLifetime = 30s;

/// Copies a text. After `clearAfter` it is taken off the pasteboard again, unless something else was copied since.
void copy(const QString& text, bool concealed = false, std::optional<Duration> clearAfter = std::nullopt);

// The install steps. They report nothing, and wait for nothing that they start.

/// Keeps a copy of the bundled browser extension in the support folder, where a browser can load it.
void copyExtension(const QString& resourceDir);
void registerBrowserHelper();
/// Links the service into ~/.local/bin, if that folder exists. Only ever replaces a link.
void linkCLI();
void refreshSkills();
/// All four, unless this is a development run.
void install();

bool claudePluginInstalled();

/// Gives a text for the user unless all went well.
std::optional<QString> setLaunchAtLogin(bool on);

}  // namespace zelk::Setup
