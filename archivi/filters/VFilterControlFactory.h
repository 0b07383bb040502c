#pragma once
#include "dedezov_export.h"
#include <functional>

class QObject;
class VFilterItem;

// The kinds of value dialogs with which a filter item is placed in a
// command bar instead of the pane.
enum class VFilterControlKind { Date, Number, NumberLong, NumberRange, NumberLongRange, Text, Tree };

// The widget library installs the maker of value dialogs when it loads; the
// items ask through it, so that their logic holds no widget. The answer is
// the command-bar control (null when none can be made).
using VFilterControlFactory = std::function<QObject *(VFilterItem &item, VFilterControlKind kind)>;
DEDEZOV_EXPORT void VFilterSetControlFactory(VFilterControlFactory factory);
DEDEZOV_EXPORT QObject *VFilterCreateControl(VFilterItem &item, VFilterControlKind kind);
