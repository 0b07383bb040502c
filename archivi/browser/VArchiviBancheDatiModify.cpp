#include "VArchiviBancheDatiModify.h"
#include "CArchivioNewSheet.h"
#include "VArchiviBrowse.h"

#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"
#include "VArchiviOpen.h"
#include "VArchiviPermission.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VdbTransaction.h"

#include <QAbstractItemModel>

namespace {
enum { msgDeleteAsk = 15006, msgDeleteRefused = 15008 };
// The right to delete an archive.
constexpr long kRightDelete = 3;
// The registry of subjects of a data bank.
constexpr int kAnagrafica = 8;
} // namespace

int VArchiviBancheDatiModify::SetInsertPos(unsigned char bancaDati, const QAbstractItemModel *tree, const QModelIndex &item)
{
    m_nBancaDati = bancaDati;
    m_pTree = tree;
    m_hInsertItem = item;
    return tree && item.isValid() ? 1 : 0;
}

long VArchiviBancheDatiModify::InsertId() const
{
    if (!m_hInsertItem.isValid())
        return 0;
    return qMax(0L, long(m_hInsertItem.data(IdRole).toLongLong()));
}

int VArchiviBancheDatiModify::OpenRecsetDest()
{
    // Data bank n (1 the maker's, 2 the user's) is the library's reference
    // database n - 1; the job database (0) is not a data bank.
    if (m_nBancaDati == 0)
        return 0;
    VdbDatabase *database = VArchiviGetBancaDatiDatabase(static_cast<unsigned char>(m_nBancaDati - 1));
    if (!database || !database->IsOpen() || database->IsReadOnly())
        return 0;
    m_pDatabase = database;
    try {
        m_pAnagrafica = VArchiviOpenUnique(database, 1, QStringLiteral("Anagrafica"), kAnagrafica);
    } catch (const VException &e) {
        e.ReportError();
        m_pAnagrafica = nullptr;
    }
    return 1;
}

void VArchiviBancheDatiModify::CloseRecsetDest()
{
    if (m_pAnagrafica) {
        try {
            if (m_pAnagrafica->IsOpen())
                m_pAnagrafica->Close();
        } catch (const VException &) {
        }
        delete m_pAnagrafica;
        m_pAnagrafica = nullptr;
    }
    if (m_pDatabase)
        VArchiviRemoveDatabase(m_pDatabase);
    m_pDatabase = nullptr;
}

int VArchiviBancheDatiModify::Create()
{
    if (!OpenRecsetDest())
        return 0;
    int result = 0;
    {
        const long folder = InsertId();
        COpenSaveArchivio::s_lCurrentFolder = folder;
        CArchivioNewSheet sheet(m_pDatabase, 0, folder);
        try {
            if (sheet.DoModal() != VPrompt::IDCANCEL && sheet.GetId()) {
                const int type = sheet.GetType();
                VdbDatabase *db = sheet.GetDatabase();
                const long id = sheet.GetId();
                if (COpenSaveArchivio::InitArchive(db, id, sheet.GetLavoro(), type, VArchiviNewPath(sheet.GetPath(), sheet.GetName(), type), 1,
                                                   sheet.GetModel(), true)) {
                    db->Execute(QStringLiteral("UPDATE [Dedezov] SET [BancaDati]=? WHERE [Id]=?"), {1, qlonglong(id)});
                    result = 1;
                } else {
                    // A half-made archive is no archive: its row goes too.
                    try {
                        sheet.GetTable().Delete(id, 0);
                    } catch (const VException &) {
                    }
                }
            }
        } catch (const VException &e) {
            e.ReportError();
            result = 0;
        }
    }
    CloseRecsetDest();
    return result;
}

int VArchiviBancheDatiModify::Delete()
{
    if (!OpenRecsetDest())
        return 0;
    const long id = InsertId();
    int result = 0;
    if (VPrompt::Current().MessageBox(VArchiviResource().LoadString(msgDeleteAsk), VPrompt::MB_OKCANCEL | VPrompt::MB_ICONQUESTION)
        == VPrompt::IDOK) {
        try {
            VdbTransaction trans(m_pDatabase);
            VArchiviTable table(m_pDatabase);
            table.Open(VArchiviTable::TOpenAll, VArchiviTable::TUniciAll);
            VArchiviTable::Item_t *item = table.Get(id);
            if (!item) {
                trans.CommitTrans();
                result = 1;
            } else {
                table.DeleteCheck(id);
                if (!VArchiviPermission(m_pDatabase, item->m_nType, kRightDelete, id, 0)) {
                    VPrompt::Current().MessageBox(VArchiviResource().LoadString(msgDeleteRefused) + item->m_strName + QStringLiteral("'!"),
                                                  VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
                } else {
                    if (VArchivi *open = VArchiviGet(*m_pDatabase, id, 255))
                        open->Close();
                    table.MarkAsDelete(item);
                    trans.CommitTrans();
                    result = 1;
                }
            }
        } catch (const VException &e) {
            e.ReportError();
            result = 0;
        }
    }
    CloseRecsetDest();
    return result;
}
