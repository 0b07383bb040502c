#pragma once
#include "dedezov_web_export.h"
#include <QString>

// The values of the advanced settings page, from opening to OK: the frame
// option, the periodic update check and the file-oriented archives.
class DEDEZOV_WEB_EXPORT COptionAdvancedModel {
public:
    bool frameOption = false; // frames are kept when their panes close
    bool updateOn = false;
    int interval = 0;         // days
    QString lastRun;          // the day of the last check, or empty
    bool fileOriented = false;

    void Load();
    // The check box of the periodic check: switching it on proposes 14 days,
    // off stores 0.
    void SetUpdateOn(bool on);
    // Empty when the values were stored; else the reason, nothing written.
    QString Save() const;
};
