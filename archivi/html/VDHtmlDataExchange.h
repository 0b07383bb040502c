#pragma once
#include "dedezov_export.h"

class VDHtmlForm;

// One exchange between a dialog's variables and its page's fields: the
// direction, the fields, and whether a field failed to read.
struct DEDEZOV_EXPORT VDHtmlDataExchange {
    bool m_bSaveAndValidate = false; // true: from the page into the variables
    VDHtmlForm *m_pForm = nullptr;
    bool m_bFailed = false;
};
