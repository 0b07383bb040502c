/*
 * Ties the model page to the save page and runs the sheet through a window function installed from
 * outside. SetRunner must come before DoModal, which otherwise answers IDCANCEL.
 */
#include "CArchivioNewSheet.h"

#include "VPrompt.h"

namespace {
CArchivioNewSheet::Runner &sheetRunner()
{
    // Built on first use, so SetRunner works even during static initialisation.
    static CArchivioNewSheet::Runner r;
    return r;
}
} // namespace

CArchivioNewSheet::CArchivioNewSheet(VdbDatabase *database, int modelsOnly, long folder)
    : m_save(COpenSaveArchivio::ModeSave, database), m_new(database), m_bModelsOnly(modelsOnly != 0)
{
    m_save.m_bWizard = true;
    if (folder) {
        COpenSaveArchivio::s_lCurrentFolder = folder;
        m_save.m_bFolderLocked = true;
    }
}

CArchivioNewSheet::~CArchivioNewSheet() = default;

void CArchivioNewSheet::GoToSavePage()
{
    // The type goes both to the shared current type and to this sheet's own save page.
    m_new.SaveData();
    CNew::SetCurrentArchiveType(static_cast<unsigned char>(m_new.m_nCurrentType));
    m_save.m_nWizardType = m_new.m_nCurrentType;
}

int CArchivioNewSheet::DoModal()
{
    if (!sheetRunner())
        return VPrompt::IDCANCEL;
    // A runner that returns 0 counts as cancelled.
    const int result = sheetRunner()(*this);
    return result == VPrompt::IDCANCEL || result == 0 ? VPrompt::IDCANCEL : result;
}

void CArchivioNewSheet::SetRunner(Runner runner)
{
    sheetRunner() = std::move(runner);
}
