#include "CGenerateSicurezza.h"
#include "CGeneraCorsa.h"
#include "CGeneraTarget.h"
#include "CSicurezzaZone.h"
#include "GeneraTesti_p.h"
#include "Genera_p.h"
#include "SicurezzaTree.h"
#include "SicurezzaTreeCategoriaGroup.h"
#include "SicurezzaTreeFaseGroup.h"
#include "SicurezzaTreeFamigliaGroup.h"
#include "SicurezzaTreeLivelloGroup.h"
#include "SicurezzaTreeTipoGroup.h"

#include "CLumoServerApp.h"
#include "VSicurezza.h"
#include "VSicurezzaFasiRevitRifTable.h"
#include "VSicurezzaFasiTable.h"

#include "VArchivi.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VProgressHeadless.h"
#include "VPrompt.h"

CGenerateSicurezza::CGenerateSicurezza(CLumoServerApp *app, QString path)
    : m_pApp(app), m_strPath(std::move(path))
{
}

CGenerateSicurezza::~CGenerateSicurezza()
{
    Rilascia();
}

void CGenerateSicurezza::Rilascia()
{
    m_pSicurezza = nullptr;
    CGeneraTarget::Release(m_pArchivio);
}

QString CGenerateSicurezza::TestoLivello(int codice)
{
    return codice >= 1 && codice <= 5 ? GeneraTesti::Testo(GeneraTesti::SicurezzaLivelloBase + codice) : QString();
}

int CGenerateSicurezza::Inizializza()
{
    QString error;
    m_letto = m_modello.LeggiSicurezza(m_strPath, &error) != 0;
    if (!m_letto) {
        VPrompt::Current().MessageBox(error, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    VdbDatabase *db = m_pApp ? m_pApp->GetBancaDatiDatabase(0) : nullptr;
    if (!db)
        return 0;
    m_livelli.clear();
    for (int codice = 1; codice <= 5; ++codice)
        m_livelli.append({codice, codice <= 3});
    return 1;
}

bool CGenerateSicurezza::IsSelezioneAbilitata() const
{
    VdbDatabase *db = m_pApp ? m_pApp->GetBancaDatiDatabase(0) : nullptr;
    return m_letto && db && db->IsOpen();
}

bool CGenerateSicurezza::IsOkAbilitato() const
{
    return IsSelezioneAbilitata() && m_pArchivio && m_pSicurezza;
}

int CGenerateSicurezza::SelezionaArchivio(long id)
{
    if (id <= 0)
        return 0; // the browser was cancelled: nothing changes
    m_pSicurezza = nullptr;
    if (!CGeneraTarget::Seleziona(m_pApp, id, m_pArchivio, m_strPercorso))
        return 0;
    VdbDatabase *db = m_pArchivio->GetDatabase();
    if (m_pArchivio->GetType() == 5 && CGeneraTarget::CheckModify(m_pArchivio))
        m_pSicurezza = dynamic_cast<VSicurezza *>(m_pArchivio);
    if (!m_pSicurezza)
        return 0;
    m_strutturaFissa = false;
    if (VSicurezza::LoadRevitData(db, id, m_struttura)) {
        VPrompt::Current().MessageBox(GeneraTesti::Testo(GeneraTesti::SicurezzaStrutturaFissa), VPrompt::MB_OK);
        m_livelli.clear();
        for (int i = 0; i < VSicurezzaRevitData::kLivelli; ++i)
            if (m_struttura.codice[i] >= 1 && m_struttura.codice[i] <= 5)
                m_livelli.append({m_struttura.codice[i], m_struttura.checked[i] != 0});
        m_strutturaFissa = true;
    }
    return 1;
}

// After a stopped run: the plan read again, the levels as the user left them
// (SelezionaArchivio would show the stored structure's message again).
bool CGenerateSicurezza::Riapri()
{
    m_bRileggere = true;
    if (!CGeneraTarget::Riapri(m_pArchivio, m_strPercorso))
        return false;
    m_pSicurezza = m_pArchivio->GetType() == 5 ? dynamic_cast<VSicurezza *>(m_pArchivio) : nullptr;
    m_bRileggere = false;
    return true;
}

int CGenerateSicurezza::Su(int index)
{
    if (m_strutturaFissa || index <= 0 || index >= m_livelli.size())
        return index;
    m_livelli.move(index, index - 1);
    return index - 1;
}

int CGenerateSicurezza::Giu(int index)
{
    if (m_strutturaFissa || index < 0 || index >= m_livelli.size() - 1)
        return index;
    m_livelli.move(index, index + 1);
    return index + 1;
}

QStringList CGenerateSicurezza::Anteprima() const
{
    QStringList out;
    for (const Livello &l : m_livelli)
        if (l.checked)
            out << (l.codice >= 1 && l.codice <= 5 ? GeneraTesti::Testo(GeneraTesti::SicurezzaEsempioBase + l.codice) : QString());
    return out;
}

int CGenerateSicurezza::OnOK()
{
    // Without the model read, every grouping would look vanished.
    if (!m_pArchivio || !m_letto)
        return m_nResult;
    m_bAnnullato = false;
    try {
        m_nResult = Generate() ? 1 : 0;
    } catch (const Genera::Annullato &) {
        m_bAnnullato = true;
        m_nResult = 0;
    } catch (const VException &e) {
        e.ReportError();
        m_nResult = 0;
    }
    return m_nResult;
}

bool CGenerateSicurezza::Generate()
{
    m_contatori = {};
    if (!m_pSicurezza || m_strPath.isEmpty())
        return true;
    VProgressHeadless headless;
    VProgress *progress = m_pProgress ? m_pProgress : &headless;
    VdbDatabase *db = m_pSicurezza->GetDatabase();
    const CGeneraCorsa corsa(QStringLiteral("GeneraSic"), m_pSicurezza);
    const auto interrotta = [&](const Genera::Interrotta &causa) {
        if (m_fine)
            m_fine();
        m_contatori = {};
        corsa.Interrotta(causa);
        // The archive's tables went back with the transaction: it is read
        // again, when it can be, with the levels as the user left them.
        corsa.Rimetti([this] { Riapri(); });
        return false;
    };
    // The check is the run's first statement: a server gone since the
    // archive was chosen ends the run there, and says so.
    try {
        if (m_bRileggere && !Riapri())
            return false;
        if (!CGeneraTarget::CheckModify(m_pArchivio))
            return true;
    } catch (const VException &e) {
        return interrotta(Genera::Causa(e));
    }
    try {
        // What the run writes is kept only when it ends.
        VdbTransaction trans(db);
        SicurezzaTree tree(m_pApp);
        SicurezzaTreeFaseGroup fase(&tree.GetTouched(), &m_modello.fasi);
        SicurezzaTreeLivelloGroup livello(&tree.GetTouched(), &m_modello.livelli);
        SicurezzaTreeCategoriaGroup categoria(&tree.GetTouched());
        SicurezzaTreeFamigliaGroup famiglia(&tree.GetTouched());
        SicurezzaTreeTipoGroup tipo(&tree.GetTouched());
        SicurezzaTreeGroup *gruppi[] = {nullptr, &fase, &livello, &categoria, &famiglia, &tipo};
        m_struttura.Azzera();
        for (int i = 0; i < m_livelli.size() && i < VSicurezzaRevitData::kLivelli; ++i) {
            m_struttura.codice[i] = m_livelli[i].codice;
            m_struttura.checked[i] = m_livelli[i].checked ? 1 : 0;
            if (m_livelli[i].checked && m_livelli[i].codice >= 1 && m_livelli[i].codice <= 5)
                tree.GetLivelli().append(gruppi[m_livelli[i].codice]);
        }
        progress->SetTitle(GeneraTesti::Testo(GeneraTesti::SicurezzaCaricamento));
        progress->SetRange(1, m_modello.elementi.size());
        progress->SetPos(1);
        CSicurezzaZone zone(m_pSicurezza);
        m_livelliZone.clear();
        if (this->zone && !m_modello.livelli.infos.isEmpty())
            zone.CreaZoneDaLivelli(m_modello.livelli, m_livelliZone);
        const CQrzElemInfo vuoto;
        for (const CQrzElemInfo &e : std::as_const(m_modello.elementi)) {
            const auto it = e.typeKey.isEmpty() ? m_modello.tipi.cend() : m_modello.tipi.constFind(e.typeKey);
            tree.AddElement(e, it == m_modello.tipi.cend() ? vuoto : *it, m_livelliZone);
            Genera::Passo(progress);
        }
        try {
            zone.CaricaAssegnazioni();
            tree.SetZone(&zone);
            tree.WritePhases(*m_pSicurezza, progress);
            zone.PropagaZone(tree);
        } catch (const VException &e) {
            // A group phase holds the phases under it: a writing stage cut
            // short would keep part of the structure, and what it did not
            // reach would look vanished. The run ends with nothing kept.
            zone.Chiudi();
            Genera::Fine(db, e);
        }
        zone.Chiudi();
        try {
            Rimuovi(*m_pSicurezza, tree);
        } catch (const VException &e) {
            Genera::Segnala(db, e);
        }
        VSicurezza::SaveRevitData(db, m_pSicurezza->GetId(), m_struttura);
        trans.CommitTrans();
        if (m_fine)
            m_fine();
        const auto &c = tree.GetContatori();
        m_contatori.gruppiCreati = c.gruppiCreati;
        m_contatori.gruppiAggiornati = c.gruppiAggiornati;
        m_contatori.copiate = c.copiate;
        m_contatori.ritrovate = c.ritrovate;
        m_contatori.nonRaggiunte = tree.GetNonRaggiunti();
        m_bancheIllegibili = tree.GetBancheIlleggibili();
        qCInfo(lcGenera).noquote() << QStringLiteral("GeneraSic: archive %1 written: %2 groups created, %3 updated, %4 phases copied, "
                                                     "%5 found again, %6 deleted")
                                          .arg(corsa.GetNome())
                                          .arg(m_contatori.gruppiCreati)
                                          .arg(m_contatori.gruppiAggiornati)
                                          .arg(m_contatori.copiate)
                                          .arg(m_contatori.ritrovate)
                                          .arg(m_contatori.eliminate);
    } catch (const Genera::Annullato &) {
        // Nothing of the run is kept; the archive is read again as it is.
        if (m_fine)
            m_fine();
        m_contatori = {};
        corsa.Rimetti([this] { Riapri(); });
        throw;
    } catch (const Genera::Interrotta &causa) {
        return interrotta(causa);
    } catch (const VException &e) {
        return interrotta(Genera::Causa(e));
    }
    QStringList lines;
    if (m_contatori.nonRaggiunte)
        lines << GeneraTesti::Testo(GeneraTesti::FasiNonRaggiunte).arg(m_contatori.nonRaggiunte) << m_bancheIllegibili;
    if (m_contatori.mantenute)
        lines << GeneraTesti::Testo(GeneraTesti::FasiMantenute).arg(m_contatori.mantenute);
    if (!lines.isEmpty())
        VPrompt::Current().MessageBox(lines.join(QStringLiteral("\r\n")), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    return true;
}

// The phases whose reference this run did not touch: their grouping is gone.
void CGenerateSicurezza::Rimuovi(VSicurezza &archive, SicurezzaTree &tree)
{
    VSicurezzaFasiTable *fasi = archive.GetFasiTable();
    VSicurezzaFasiRevitRifTable refs(archive.GetDatabase());
    refs.Open(archive.GetId(), 0);
    const int origin = fasi->SetFieldBuffered(fasi->m_CodeOrigin);
    for (auto *r = refs.GetFirst(); r; r = r->GetNext()) {
        if (tree.GetTouched().contains(r->GetId()))
            continue;
        try {
            refs.MoveItem(r);
            const long idFase = refs.m_IdFase.GetValue();
            auto *item = fasi->Get(idFase);
            if (!item)
                continue;
            // A phase the user moved out of the generated structure stays.
            auto *parent = item->GetParent();
            if (parent && !tree.IsGenerata(parent->GetId()))
                continue;
            // So does one holding phases added by hand or wanted by this run.
            bool holds = false;
            VdbRecordsetForEach sub(*fasi, idFase, 0, 0);
            while (sub.next() && !holds) {
                QVariant o;
                fasi->GetFieldBufferedValue(sub.bookmark, origin, o);
                holds = (!tree.IsGenerata(sub.id) && o.isNull());
                if (!holds && tree.IsGenerata(sub.id)) {
                    VSicurezzaFasiRevitRifTable own(archive.GetDatabase());
                    own.Open(archive.GetId(), sub.id);
                    for (auto *o2 = own.GetFirst(); o2 && !holds; o2 = o2->GetNext())
                        holds = tree.GetTouched().contains(o2->GetId());
                }
            }
            if (holds) {
                ++m_contatori.mantenute;
                continue;
            }
            if (fasi->Delete(idFase, nullptr))
                ++m_contatori.eliminate;
        } catch (const VException &e) {
            Genera::Segnala(archive.GetDatabase(), e);
        }
    }
}
