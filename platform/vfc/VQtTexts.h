#pragma once
#include "VResourceLanguage.h"
#include "vfc_export.h"

// Qt's own texts inside our windows (the file dialog's labels, standard
// buttons, the context menu of a text field) in the process's language:
// without it an Italian window shows "Look in" and "Cancel". Uses Qt's own
// translations where the system has them; English needs none.
class VFC_EXPORT VQtTexts {
public:
    // Call once the application object exists; again to switch. False when
    // Qt has no translation for the language here (its texts stay English).
    static bool Install(VResourceLanguage::Language language);
};
