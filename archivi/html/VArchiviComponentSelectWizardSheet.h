#pragma once
#include "dedezov_export.h"
#include "VArchiviComponentSelectWizardList.h"
#include "VDockingPaneWizardSheet.h"

#include <QList>

class VArchivi;

// The wizard that chooses all components of an open archive at once: its
// first page lists the components the archive type offers (or the archive's
// documents, whose components follow), a module may give a wizard of its
// own for a component, which runs after the list while that component is
// chosen and the user may change it. Finish stores the choice; Cancel, once
// confirmed, puts the archive's components back as they were.
class DEDEZOV_EXPORT VArchiviComponentSelectWizardSheet : public VDockingPaneWizardSheet {
public:
    explicit VArchiviComponentSelectWizardSheet(VArchivi *archive);

    // The wizard that sets up an offered component (not owned); a code the
    // type does not offer is ignored.
    void SetComponentWizard(int code, VDockingPaneWizard *wizard);
    VArchivi *GetArchive() const { return m_archive; }
    VArchiviComponentSelectWizardList &GetList() { return m_list; }

    // Non-zero lets the wizard finish.
    virtual int OnSave() { return 1; }
    virtual void OnLoad() {}

    void OnWizardInit() override;
    int OnWizardCancel() override;
    int OnWizardFinish() override;
    long OnHtmlPageViewOnClick(const QString &elementId) override;

private:
    // The list, then the wizards of the chosen components the user may change.
    void AddWizards();
    void FinishDocuments();
    bool FinishComponents();

    VArchivi *m_archive;
    QList<VDockingPaneWizard *> m_extra; // one per offered code, null where none
    VArchiviComponentSelectWizardList m_list;
    QList<int> m_initial;
};
