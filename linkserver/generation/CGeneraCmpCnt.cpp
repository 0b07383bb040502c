#include "CGeneraCmpCnt.h"
#include "CGeneraCmpCntResult.h"
#include "CGeneraCmpCntValori.h"
#include "CGeneraCorsa.h"
#include "CGeneraTarget.h"
#include "GeneraTesti_p.h"
#include "Genera_p.h"

#include "CLumoServerApp.h"
#include "VArchiviMisure.h"
#include "VMisure.h"
#include "VMisureCalcolate.h"
#include "VMisureCategoriaTable.h"
#include "VMisureCategorieNomiTable.h"

#include "VArchivi.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VPrompt.h"

#include <optional>

namespace {

// The place the reading error is reported from, as the dialog reports it.
constexpr const char *kSorgente = "GeneraCmpCntDlg";
constexpr int kRigaLettura = 291;

} // namespace

CGeneraCmpCnt::CGeneraCmpCnt(CLumoServerApp *app, QString path)
    : m_pApp(app), m_strPath(std::move(path))
{
}

CGeneraCmpCnt::~CGeneraCmpCnt()
{
    Rilascia();
}

void CGeneraCmpCnt::Rilascia()
{
    m_pMisure = nullptr;
    CGeneraTarget::Release(m_pArchivio);
}

// The archive's tables went back with a transaction: they are read again,
// the mapping on the screen stays as the user left it.
bool CGeneraCmpCnt::Riapri()
{
    if (!m_pArchivio)
        return false;
    if (m_pApp)
        m_pApp->CloseOpenArchives();
    m_bRileggere = true;
    if (!CGeneraTarget::Riapri(m_pArchivio, m_strPercorso))
        return false;
    auto *archivio = dynamic_cast<VArchiviMisure *>(m_pArchivio);
    m_pMisure = archivio ? archivio->GetMisure() : nullptr;
    m_bRileggere = false;
    return true;
}

void CGeneraCmpCnt::FineProgress()
{
    if (m_fine)
        m_fine();
}

int CGeneraCmpCnt::Inizializza()
{
    QString error;
    const int read = m_modello.LeggiComputo(m_strPath, &error);
    if (!read) {
        QString text = QStringLiteral("%1 (%2:%3)").arg(GeneraTesti::Testo(GeneraTesti::Errore), QLatin1String(kSorgente)).arg(kRigaLettura);
        if (!error.isEmpty())
            text += QLatin1Char('\n') + error;
        VPrompt::Current().MessageBox(text, VPrompt::MB_OK);
    }
    m_filtro = m_modello.filtro;
    m_grid.Load(m_modello.parametri);
    return read;
}

bool CGeneraCmpCnt::IsSelezioneAbilitata() const
{
    VdbDatabase *db = m_pApp ? m_pApp->GetBancaDatiDatabase(0) : nullptr;
    return db && db->IsOpen() && !m_modello.elementi.isEmpty();
}

bool CGeneraCmpCnt::IsOkAbilitato() const
{
    return IsSelezioneAbilitata() && m_pArchivio && m_pMisure;
}

bool CGeneraCmpCnt::SetFiltro(int filtro)
{
    if (filtro < 0 || filtro > 2)
        return false;
    m_filtro = filtro;
    return true;
}

int CGeneraCmpCnt::SelezionaArchivio(long id)
{
    if (id <= 0)
        return 0; // the browser was cancelled: nothing changes
    m_pMisure = nullptr;
    m_revitData.Azzera();
    if (!CGeneraTarget::Seleziona(m_pApp, id, m_pArchivio, m_strPercorso))
        return 0;
    auto *archivio = dynamic_cast<VArchiviMisure *>(m_pArchivio);
    if (!archivio || !archivio->GetMisure() || !CGeneraTarget::CheckModify(m_pArchivio)) {
        Rilascia();
        return 0;
    }
    m_pMisure = archivio->GetMisure();
    try {
        CaricaMappatura();
    } catch (const VException &) {
        // a mapping that cannot be read leaves the grid as it is
    }
    return 1;
}

void CGeneraCmpCnt::CaricaMappatura()
{
    VMisureCategorieNomiTable *nomi = m_pMisure->GetCategorieNomiTable();
    if (VMisure::LoadRevitData(m_pArchivio->GetDatabase(), m_pArchivio->GetId(), m_revitData)) {
        VPrompt::Current().MessageBox(GeneraTesti::Testo(GeneraTesti::AttenzioneCorrispondenza), VPrompt::MB_OK);
        for (int i = 0; i < CGeneraCatGrid::kZona; ++i) {
            m_grid.rows[i].name = nomi->GetCategoriaName(i);
            const int code = m_revitData.categorie[i];
            m_grid.rows[i].code = m_grid.IsValidCode(code) ? code : 0;
        }
        const int zona = m_revitData.zona;
        m_grid.rows[CGeneraCatGrid::kZona].code = m_grid.IsValidCode(zona) ? zona : 0;
        copiaArticoli = m_revitData.copia != 0;
        segnalaModifiche = m_revitData.segnala != 0;
        if (m_revitData.filtro >= 0)
            m_filtro = m_revitData.filtro;
        return;
    }
    int position = 1;
    for (int j = 0; j < CGeneraCatGrid::kZona; ++j) {
        m_grid.rows[j].name = nomi->GetCategoriaName(j);
        if (m_pMisure->GetCategoriaTable(j + 1)->GetCount() > 0 || position > 8) {
            m_grid.rows[j].code = 0;
            continue;
        }
        m_grid.rows[j].code = m_grid.GetCodeAt(position++);
    }
}

void CGeneraCmpCnt::Mappa(CGeneraCmpCntValori &valori)
{
    m_revitData.Azzera();
    valori.Azzera();
    VMisureCategorieNomiTable *nomi = m_pMisure->GetCategorieNomiTable();
    for (int i = 0; i < CGeneraCatGrid::kZona; ++i) {
        const int code = m_grid.rows[i].code;
        if (code >= 1 && code <= 8)
            valori.SetRiga(code, i);
        else if (code != 0)
            valori.SetParametro(code, i);
        m_revitData.categorie[i] = code;
        if (code != 0) {
            const QString nome = m_grid.GetCodeText(code);
            if (nomi->GetCategoriaName(i) != nome)
                nomi->SetCategoriaName(i, nome);
        }
    }
    const int zona = m_grid.rows[CGeneraCatGrid::kZona].code;
    if (zona >= 1 && zona <= 8) {
        valori.SetRiga(zona, CGeneraCatGrid::kZona);
        m_revitData.zona = zona;
    }
    m_revitData.copia = copiaArticoli ? 1 : 0;
    m_revitData.segnala = segnalaModifiche ? 1 : 0;
    if (!m_modello.rigaDocumento.isEmpty())
        m_revitData.riga = m_modello.rigaDocumento;
    m_revitData.filtro = m_filtro;
}

bool CGeneraCmpCnt::Ricalcola()
{
    VMisureCalcolate *calcolate = m_pMisure->GetCalcolate();
    // The progress lives only as long as the run.
    struct Scollega {
        VMisureCalcolate *c;
        ~Scollega() { c->SetProgress(nullptr); }
    } scollega{calcolate};
    calcolate->SetProgress(m_pProgress);
    return calcolate->CalcolateAll(true, m_pProgress != nullptr);
}

int CGeneraCmpCnt::Genera()
{
    m_contatori = {};
    m_copiati = 0;
    m_strReport.clear();
    m_motivo.clear();
    m_nResult = 0;
    m_bAnnullato = false;
    m_bFallita = false;
    if (!IsOkAbilitato())
        return m_nResult;
    const CGeneraCorsa corsa(QStringLiteral("GeneraCmpCnt"), m_pArchivio);
    const auto interrotta = [&](const Genera::Interrotta &causa) {
        FineProgress();
        m_contatori = {};
        m_copiati = 0;
        m_bFallita = true;
        corsa.Interrotta(causa);
        // What the archive's tables held went back with the transaction:
        // read again now when it can be, else before the next run.
        corsa.Rimetti([this] { Riapri(); });
        m_nResult = 0;
        return m_nResult;
    };
    // The check is the run's first statement (after the archive is read
    // again when a failed run left it so): a server gone since the archive
    // was chosen ends the run there, and says so.
    try {
        if (m_bRileggere && !Riapri()) {
            m_bFallita = true;
            return m_nResult;
        }
        if (!CGeneraTarget::CheckModify(m_pArchivio)) {
            m_bFallita = true;
            return m_nResult;
        }
    } catch (const VException &e) {
        return interrotta(Genera::Causa(e));
    }
    VdbDatabase *db = m_pArchivio->GetDatabase();
    CGeneraCmpCntArticoli articoli(m_pApp, m_modello, m_pMisure);
    try {
        // Everything the run writes is kept only when the run ends.
        VdbTransaction trans(db);
        Genera::Fase(m_pProgress, GeneraTesti::Testo(GeneraTesti::FasePreparazione), 1);
        articoli.progress = m_pProgress;
        articoli.Prepara(copiaArticoli, segnalaModifiche);
        m_copiati = articoli.GetCopiati();
        CGeneraCmpCntValori valori(m_modello, m_pMisure);
        Mappa(valori);
        valori.progress = m_pProgress;
        valori.CreaValori();
        CGeneraCmpCntRighe righe(m_modello, articoli, valori, m_pMisure);
        righe.progress = m_pProgress;
        righe.SetFiltro(m_filtro);
        try {
            if (righe.GeneraRighe()) {
                righe.EliminaRigheObsolete();
                VMisure::SaveRevitData(db, m_pArchivio->GetId(), m_revitData);
            }
        } catch (const VException &e) {
            Genera::Segnala(db, e);
        }
        m_contatori = righe.GetContatori();
        // Rows the database refused while it took none: a failure, said
        // once with its reason, and nothing of the run is kept.
        if (righe.NessunaScritta())
            throw Genera::Interrotta{righe.GetMotivo(), righe.GetDettaglio()};
        m_motivo = righe.GetMotivo();
        Genera::Fase(m_pProgress, GeneraTesti::Testo(GeneraTesti::FaseRicalcolo), 1);
        if (!Ricalcola())
            throw Genera::Annullato();
        Genera::Fase(m_pProgress, GeneraTesti::Testo(GeneraTesti::FaseSalvataggio), 1);
        // The window answers while the archive is written; a stop asked now
        // comes too late and the run is kept.
        VProgress *progress = m_pProgress;
        trans.CommitTrans(progress ? std::function<void()>([progress] { progress->CheckCancel(); }) : std::function<void()>());
    } catch (const Genera::Annullato &) {
        // Nothing of the run is kept; the archive is read again as it is.
        m_contatori = {};
        m_copiati = 0;
        m_bAnnullato = true;
        FineProgress();
        corsa.Rimetti([this] { Riapri(); });
        return m_nResult;
    } catch (const Genera::Interrotta &causa) {
        return interrotta(causa);
    } catch (const VException &e) {
        return interrotta(Genera::Causa(e));
    }
    FineProgress();
    qCInfo(lcGenera).noquote() << QStringLiteral("GeneraCmpCnt: archive %1 written: %2 rows created, %3 updated, %4 deleted, "
                                                 "%5 articles copied into the internal price list, %6 rows in error")
                                      .arg(corsa.GetNome())
                                      .arg(m_contatori.create)
                                      .arg(m_contatori.aggiornate)
                                      .arg(m_contatori.eliminate)
                                      .arg(m_copiati)
                                      .arg(m_contatori.errori);
    QString error;
    if (CGeneraCmpCntResult::WriteResultFile(m_strPath, articoli.GetModifiche(), articoli.GetElementiModificati(), m_modello,
                                             db->GetName(), m_pArchivio->GetId(), &error)) {
        m_nResult = 1;
        qCInfo(lcGenera).noquote() << QStringLiteral("GeneraCmpCnt: result file \"%1\" written").arg(m_strPath);
    } else {
        qCWarning(lcGenera).noquote() << QStringLiteral("GeneraCmpCnt: result file \"%1\" not written: %2").arg(m_strPath, error);
        VPrompt::Current().MessageBox(GeneraTesti::Testo(GeneraTesti::RisultatoNonScritto).arg(error), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
    }
    m_strReport = CGeneraCmpCntResult::Report(CGeneraTarget::NomeMostrato(m_pArchivio), m_contatori, m_copiati, m_motivo,
                                              articoli.BancheIlleggibili());
    if (VPrompt::Current().MessageBox(m_strReport, VPrompt::MB_YESNO | VPrompt::MB_ICONINFORMATION) == VPrompt::IDYES)
        m_nResult = 4;
    return m_nResult;
}

int CGeneraCmpCnt::OnOK()
{
    if (!IsOkAbilitato())
        return m_nResult;
    try {
        Genera();
        // The dialog stays, with the archive and the user's choices: after
        // a stop the archive is as it was; after a failure nothing of the
        // run was written, and OK runs it again once the cause is gone.
        if (m_bAnnullato || m_bFallita)
            return m_nResult;
        // After a run whose result file was not written: what fails while
        // everything is closed goes to the log.
        std::optional<Genera::SoloLog> soloLog;
        if (m_nResult == 0)
            soloLog.emplace();
        if (m_pApp)
            m_pApp->CloseOpenArchives();
        Rilascia();
        // Opened again, never left closed: a server that is down now is met
        // again at the next use of the database.
        if (m_pApp && m_pApp->GetOwnDatabase().IsOpen())
            m_pApp->GetOwnDatabase().Reopen();
    } catch (const VException &e) {
        // the result stays as the run left it
        qCWarning(lcGenera).noquote() << QStringLiteral("GeneraCmpCnt: closing after the run: %1").arg(e.fullMessage());
    }
    return m_nResult;
}
