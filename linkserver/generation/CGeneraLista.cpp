/*
 * Turns an exchange file of item codes into a list of items with opened source archives, holds the
 * archive chosen as target, and runs the generation of a derived class on it. ReadItemList has to
 * come before OnOK, because the run works on the items and sources it collects, and without a
 * target from SelezionaArchivio OnOK returns at once. A run is one transaction: it is committed
 * whole, or an exception ends it and Riapri reads the chosen archive again. m_pArchivio is the
 * pointer that gets released; m_pTarget is the same pointer or null.
 */
#include "CGeneraLista.h"
#include "CBancheLette.h"
#include "CGeneraCorsa.h"
#include "CGeneraTarget.h"
#include "GeneraTesti_p.h"
#include "Genera_p.h"

#include "CLumoServerApp.h"
#include "CQrzTextArchive.h"

#include "VArchivi.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VGuid.h"
#include "VPrompt.h"

#include <QFile>

CGeneraLista::CGeneraLista(CLumoServerApp *app, QString path, int tipo)
    : m_pApp(app)
    , m_banche(app, QLatin1String(tipo == 4 ? "GeneraCap" : "GeneraMan"))
    , m_strPath(std::move(path))
    , m_nTipo(tipo)
{
}

// When this body runs the derived part is already destroyed, so a call to the pure virtual
// RilasciaSorgenti could not reach its override; a derived class calls it in its own destructor.
CGeneraLista::~CGeneraLista()
{
    // The sources are released by the derived class, which owns them.
    Rilascia();
}

void CGeneraLista::Rilascia()
{
    // Cleared first because it points to the same object as m_pArchivio and would otherwise
    // outlive it.
    m_pTarget = nullptr;
    CGeneraTarget::Release(m_pArchivio);
}

QString CGeneraLista::CodiceGuid(const QString &code)
{
    bool ok = false;
    const QUuid guid = VGuid::FromString(code.trimmed(), &ok);
    return ok && !guid.isNull() ? VGuid::ToString(guid) : QString();
}

QString CGeneraLista::Riferimento(const char *prefisso)
{
    return QStringLiteral("%1\u00A7%2").arg(QLatin1String(prefisso), QStringLiteral("1"));
}

long CGeneraLista::LookupCodice(VdbDatabase *database, const QString &code, const QString &column, const QString &from,
                                const QString &where)
{
    const QString guid = CodiceGuid(code);
    long id = 0;
    // A code that is no GUID, or the null GUID, runs no query; id stays 0, which ReadItemList
    // takes as "in no archive".
    if (!guid.isEmpty())
        database->Lookup(id, column, from, where, {guid});
    return id;
}

void CGeneraLista::Esistenti(VdbRecordset &target)
{
    m_esistenti.clear();
    VdbRecordsetForEach it(target);
    while (it.next())
        m_esistenti.insert(it.id);
}

void CGeneraLista::Ritrovata(long id)
{
    // Taking the id out makes a second match of the same target item count nothing.
    if (m_esistenti.remove(id))
        ++m_contatori.trovate;
}

int CGeneraLista::Inizializza()
{
    const int read = ReadItemList();
    // Nothing in reach leaves OK off: the user learns why now.
    if (m_items.isEmpty())
        DiNonRaggiunti();
    return read;
}

int CGeneraLista::ReadItemList()
{
    // Keep this ahead of m_banche.Reset(): the sources were opened on databases obtained from
    // m_banche.
    RilasciaSorgenti();
    m_ordine.clear();
    m_items.clear();
    m_nonRaggiunti = 0;
    m_banche.Reset();
    if (m_strPath.isEmpty())
        return 1;
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        VPrompt::Current().MessageBox(file.errorString(), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    try {
        CQrzTextArchive ar(&file, CQrzTextArchive::Load);
        QString marker, bank;
        Voce voce;
        while (ar.ReadString(marker) && marker == QLatin1String("1")) {
            voce = Voce();
            if (!ar.ReadString(bank))
                break;
            voce.banca = quint8(bank.trimmed().toInt());
            if (!ar.ReadString(voce.codeInternal))
                break;
            // The three lines of the record are consumed by now, so skipping it leaves the reader
            // at the next marker.
            if (voce.codeInternal.isEmpty())
                continue;
            VdbDatabase *db = m_banche.Banca(voce.banca);
            if (!db || !db->IsOpen()) {
                if (voce.banca <= 2)
                    ++m_nonRaggiunti; // a data bank of the program that cannot be reached
                continue;
            }
            voce.idArchivio = LookupArchivio(db, voce.codeInternal);
            // An item its bank does not know is dropped without being counted, unlike one out of
            // reach: the count also keeps CGeneraMan from deleting obsolete units.
            if (!voce.idArchivio)
                continue;
            const QString key = Chiave(voce.banca, voce.idArchivio);
            // The inner handler costs the list one item; the outer one would end the reading.
            try {
                if (ApriSorgente(key, db, voce.idArchivio))
                    m_items.append(voce);
                else
                    ++m_nonRaggiunti;
            } catch (const VException &) {
                ++m_nonRaggiunti;
            }
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    return 1;
}

void CGeneraLista::DiNonRaggiunti() const
{
    if (m_nonRaggiunti <= 0)
        return;
    // Which banks could not be read, and why, after what was kept.
    QStringList text{GeneraTesti::Testo(GeneraTesti::ElementiNonRaggiunti).arg(m_nonRaggiunti)};
    text << m_banche.Motivi();
    VPrompt::Current().MessageBox(text.join(QLatin1Char('\n')), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
}

bool CGeneraLista::IsSelezioneAbilitata() const
{
    VdbDatabase *db = m_pApp ? m_pApp->GetBancaDatiDatabase(0) : nullptr;
    return db && db->IsOpen() && !m_items.isEmpty();
}

bool CGeneraLista::IsOkAbilitato() const
{
    return IsSelezioneAbilitata() && m_pArchivio && m_pTarget;
}

int CGeneraLista::SelezionaArchivio(long id)
{
    if (id <= 0)
        return 0; // the browser was cancelled: nothing changes
    // Cleared before Seleziona, which may replace m_pArchivio, so that the early return leaves no
    // pointer to the former archive.
    m_pTarget = nullptr;
    if (!CGeneraTarget::Seleziona(m_pApp, id, m_pArchivio, m_strPercorso))
        return 0;
    // An archive of another type, or one that may not be written, stays chosen and still gives 1,
    // but without m_pTarget OnOK does nothing.
    if (m_pArchivio->GetType() == m_nTipo && CGeneraTarget::CheckModify(m_pArchivio))
        m_pTarget = m_pArchivio;
    return 1;
}

bool CGeneraLista::Riapri()
{
    // Set before the attempt and cleared only on success, so after a failure OnOK tries again
    // ahead of its transaction.
    m_bRileggere = true;
    if (!CGeneraTarget::Riapri(m_pArchivio, m_strPercorso))
        return false;
    m_pTarget = m_pArchivio->GetType() == m_nTipo ? m_pArchivio : nullptr;
    m_bRileggere = false;
    return true;
}

void CGeneraLista::Prosegui(const VException &e) const
{
    // Before :: the compiler looks only for scopes, so this is the Genera of Genera_p.h and not
    // the method Genera().
    Genera::Prosegui(m_pTarget ? m_pTarget->GetDatabase() : nullptr, e);
}

void CGeneraLista::Segnala(const VException &e) const
{
    Genera::Segnala(m_pTarget ? m_pTarget->GetDatabase() : nullptr, e);
}

void CGeneraLista::Fine(const VException &e) const
{
    Genera::Fine(m_pTarget ? m_pTarget->GetDatabase() : nullptr, e);
}

int CGeneraLista::OnOK()
{
    if (!m_pArchivio || !m_pTarget)
        return m_nResult;
    m_contatori = {};
    m_bAnnullato = false;
    const auto fine = [this] {
        if (m_fine)
            m_fine();
    };
    const QString metodo = QLatin1String(m_nTipo == 4 ? "GeneraCap" : "GeneraMan");
    const CGeneraCorsa corsa(metodo, m_pTarget);
    const auto interrotta = [&](const Genera::Interrotta &causa) {
        fine();
        m_contatori = {};
        m_nResult = 0;
        corsa.Interrotta(causa);
        // What the archive's tables hold in memory went back with the
        // transaction: it is read again for another try, now when it can
        // be, else before the next run; the choice stays.
        corsa.Rimetti([this] { Riapri(); });
        return m_nResult;
    };
    try {
        if (m_bRileggere && !Riapri())
            return m_nResult;
        // Asked again because Riapri restores m_pTarget by type alone.
        if (!CGeneraTarget::CheckModify(m_pTarget))
            return m_nResult;
        // Declared inside the try so that an exception destroys it uncommitted before a handler
        // runs; Riapri then reads the archive as it was before the run.
        VdbTransaction trans(m_pTarget->GetDatabase());
        Genera();
        trans.CommitTrans();
        m_nResult = 1;
        fine();
        qCInfo(lcGenera).noquote() << QStringLiteral("%1: archive %2 written: %3 items created, %4 found again, %5 deleted, %6 kept")
                                          .arg(metodo, corsa.GetNome())
                                          .arg(m_contatori.create)
                                          .arg(m_contatori.trovate)
                                          .arg(m_contatori.eliminate)
                                          .arg(m_contatori.mantenute);
    } catch (const Genera::Annullato &) {
        // A stop by the user goes back as a failure does, but skips corsa.Interrotta and leaves
        // IsAnnullato() true.
        fine();
        m_contatori = {};
        m_bAnnullato = true;
        m_nResult = 0;
        corsa.Rimetti([this] { Riapri(); });
        return m_nResult;
    } catch (const Genera::Interrotta &causa) {
        return interrotta(causa);
    } catch (const VException &e) {
        return interrotta(Genera::Causa(e));
    }
    DiNonRaggiunti();
    return m_nResult;
}
