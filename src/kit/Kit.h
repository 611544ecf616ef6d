// Everything that a view is written with. layout/View.h lists the modifiers, layout/Stacks.h how room is shared.
#pragma once

#include "kit/controls/Buttons.h"
#include "kit/controls/Containers.h"
#include "kit/controls/Fields.h"
#include "kit/controls/Menu.h"
#include "kit/controls/Popover.h"
#include "kit/controls/Text.h"
#include "kit/layout/Dynamic.h"
#include "kit/layout/ScrollView.h"
#include "kit/layout/Stacks.h"
#include "kit/layout/ViewWindow.h"
#include "kit/style/Motion.h"
#include "kit/style/Symbols.h"
#include "kit/style/Theme.h"
