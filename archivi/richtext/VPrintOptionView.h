#pragma once
#include "dedezov_export.h"
#include <QStringList>

class VArchivi;
class VPrintOption;

// What the list of an archive's named prints does, apart from its window:
// the entry names with one selected, deleting the selected entry, opening
// its options through its archive kind, and the use flag. As a page of
// another sheet the list follows the use check; as a dialog of its own
// (no check) the list is always in use.
class DEDEZOV_EXPORT VPrintOptionView {
public:
    enum Mode { PageMode, DialogMode };

    VPrintOptionView(VPrintOption &options, VArchivi *archive, Mode mode, int *useFlag = nullptr);

    Mode GetMode() const { return m_mode; }
    QStringList GetNames() const;
    int GetSelected() const { return m_nSelected; }
    void Select(int index);

    bool IsUse() const { return m_bUse; }
    void SetUse(bool use) { m_bUse = use; }
    // The list and the buttons follow the use flag; the buttons also need a
    // selected entry.
    bool IsListEnabled() const { return m_bUse; }
    bool CanDelete() const { return m_bUse && m_nSelected >= 0; }
    bool CanOpen() const { return CanDelete(); }

    // Removes the selected entry; the next one (or the last) is selected.
    void Delete();
    // The selected entry's options, through the kind its name names.
    void Open();
    // OK: a page writes its use flag back.
    void Ok();

private:
    VPrintOption &m_options;
    VArchivi *m_pArchive;
    Mode m_mode;
    int *m_pUseFlag;
    bool m_bUse;
    int m_nSelected = -1;
};
