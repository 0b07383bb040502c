#pragma once
#include "dedezov_export.h"
#include "VArchiviComponentDisableWizard.h"
#include "VArchiviComponentEnableWizard.h"
#include "VDockingPaneWizardSheet.h"

class VArchivi;

// The wizard that switches one component of an open archive on or off: its
// first page asks (the enable or the disable page, after whether the
// archive has the component); a module's derived sheet adds pages that set
// the component up (OnAddRemoveNextWizard). Finish stores the change and
// lets the archive and its chained archives react; Cancel, once confirmed,
// changes nothing.
class DEDEZOV_EXPORT VArchiviComponentWizardSheet : public VDockingPaneWizardSheet {
public:
    VArchiviComponentWizardSheet(VArchivi *archive, int component);

    void SetComponentDescription(const QString &text);
    VArchivi *GetArchive() const { return m_archive; }
    int GetComponent() const { return m_component; }

    // Returns non-zero to let the wizard finish.
    virtual int OnSave(int onAtEnd);
    virtual void OnLoad(int currentlyOff);
    virtual void OnAddRemoveNextWizard(int currentlyOff, int onAtEnd);
    virtual void OnChangeComponent(int on);

    void OnWizardInit() override;
    int OnWizardCancel() override;
    int OnWizardFinish() override;
    long OnHtmlPageViewOnClick(const QString &elementId) override;

    VArchiviComponentEnableWizard m_enable;
    VArchiviComponentDisableWizard m_disable;

private:
    // Whether the component is on now, and whether it will be at the end
    // after the shown page's choice.
    bool CurrentlyOff();
    int OnAtEnd();

    VArchivi *m_archive;
    int m_component;
};
