#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QString>

class VDockingPaneWizardSheet;
class VHTTPCommand;
struct VDHtmlDataExchange;

// One run of pages of an HTML wizard (VDockingPaneWizardSheet). The sheet
// numbers the pages of all its wizards one after the other; each hook gets
// the page within this wizard, from 1. Not owned by the sheet.
class DEDEZOV_EXPORT VDockingPaneWizard {
public:
    VDockingPaneWizard() = default;
    VDockingPaneWizard(const VDockingPaneWizard &) = default;
    VDockingPaneWizard &operator=(const VDockingPaneWizard &) = default;
    virtual ~VDockingPaneWizard();

    // 0 refuses.
    virtual int OnWizardCancel() { return 1; }
    virtual int OnWizardFinish() { return 1; }
    virtual void OnWizardInit() {}
    virtual int OnWizardSetActivePage(int page);
    virtual int OnWizardKillActivePage(int page);
    virtual void HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int page);
    virtual void OnWizardAdd() {}
    virtual void OnWizardRemove() {}
    virtual void OnCalcolatePages() {}
    virtual int GetTotalPages() { return 0; }
    virtual long OnHtmlPageViewOnClick(const QString &elementId);
    virtual long OnHtmlPageViewOnFocusOut(const QString &elementId);
    virtual int OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData);
    // A menu or toolbar command while one of this wizard's pages is shown:
    // whether it is enabled (update) or runs; 0 not handled.
    virtual int OnCmdMsgUpdate(int commandId, bool &enabled, int page);
    virtual int OnCmdMsgCommand(unsigned commandId, int page);

    // The page within this wizard that is the sheet's current page.
    int GetPage() const;
    VDockingPaneWizardSheet *GetSheet() const { return m_pSheet; }

private:
    friend class VDockingPaneWizardSheet;
    VDockingPaneWizardSheet *m_pSheet = nullptr;
};
