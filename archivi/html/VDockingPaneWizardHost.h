#pragma once
#include "dedezov_export.h"

class QObject;
struct VRuntimeClass;
class VDockingPaneWizardDHtmlDialog;

// The window that runs a wizard sheet (the wizard view): it shows the page
// body beside the sheet and ends the wizard.
class DEDEZOV_EXPORT VDockingPaneWizardHost {
public:
    virtual ~VDockingPaneWizardHost() = default;
    // Shows the HTML page view (with its page) as the page body.
    virtual void ShowHtmlPageView(VDockingPaneWizardDHtmlDialog *view) = 0;
    // Shows a window of the wizard's as the page body (null: none).
    virtual void ShowPageWindow(QObject *window) = 0;
    // Ends the wizard once the current call has returned.
    virtual void PostWizardClose() = 0;
    // The frame and panes shown when the wizard closes.
    virtual void SetShowFrame(long id) = 0;
    virtual void SetShowPane(const VRuntimeClass *paneClass) = 0;
};
