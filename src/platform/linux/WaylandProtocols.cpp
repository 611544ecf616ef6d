// The interfaces of the Wayland protocols we speak, as wayland-scanner writes them from the compositors' descriptions.
#include "wayland/ext-idle-notify-v1-client.h"  // declared first, so that C++ does not keep them private to this file
#include "wayland/kde-output-device-v2-client.h"
#include "wayland/plasma-shell-client.h"
#include "wayland/xdg-foreign-unstable-v1-client.h"
#include "wayland/xdg-foreign-unstable-v2-client.h"

#include "wayland/ext-idle-notify-v1.c"  // NOLINT(bugprone-suspicious-include): the generated code
#include "wayland/kde-output-device-v2.c"  // NOLINT(bugprone-suspicious-include): the generated code
#include "wayland/plasma-shell.c"  // NOLINT(bugprone-suspicious-include): the generated code
#include "wayland/xdg-foreign-unstable-v1.c"  // NOLINT(bugprone-suspicious-include): the generated code
#include "wayland/xdg-foreign-unstable-v2.c"  // NOLINT(bugprone-suspicious-include): the generated code
