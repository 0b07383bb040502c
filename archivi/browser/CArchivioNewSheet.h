#pragma once
#include "dedezov_export.h"
#include "CNew.h"
#include "COpenSaveArchivio.h"

#include <functional>

class VdbDatabase;

// The new-archive sheet: the model page (type and model file) and, unless
// it runs for models only, the browser in save mode that names the new
// archive and makes its row. The window is CArchivioNewSheetDlg.
class DEDEZOV_EXPORT CArchivioNewSheet {
public:
    // A non-zero folder becomes the browsers' current folder and locks the
    // save page in it.
    CArchivioNewSheet(VdbDatabase *database, int modelsOnly, long folder);
    ~CArchivioNewSheet();

    COpenSaveArchivio m_save;
    CNew m_new;

    bool IsModelsOnly() const { return m_bModelsOnly; }
    // The model page hands its type to the save page (Next).
    void GoToSavePage();

    // Results after DoModal answered other than IDCANCEL.
    unsigned char GetType() const { return m_bModelsOnly ? static_cast<unsigned char>(m_new.m_nCurrentType) : m_save.m_nResultType; }
    VdbDatabase *GetDatabase() const { return m_save.m_pDatabase; }
    long GetId() const { return m_save.m_lResultId; }
    long GetLavoro() const { return m_save.m_lResultLavoro; }
    QString GetName() const { return m_save.m_strName; }
    QString GetPath() const { return m_save.m_strPath; }
    QString GetModel() const { return m_new.m_strModel; }
    VArchiviTable &GetTable() { return m_save.Table(); }

    // Runs the installed window: 1 (IDOK, or the finish button's 12325)
    // or 2 (IDCANCEL, also without a window).
    int DoModal();
    using Runner = std::function<int(CArchivioNewSheet &)>;
    static void SetRunner(Runner runner);

private:
    bool m_bModelsOnly;
};
