#pragma once
#include "dedezov_gui_export.h"

#include <functional>

class QWidget;
class VdbDatabase;

// What both archive wizards do around their sheet: the current database for
// a null one, a message (noKindsMessage) and nothing more when no archive
// type is registered, the sheet run over the active window, and the focus
// given back to that window.
DEDEZOV_GUI_EXPORT void VArchiviRunWizard(VdbDatabase *database, int noKindsMessage,
                                          const std::function<void(VdbDatabase *, QWidget *)> &run);
