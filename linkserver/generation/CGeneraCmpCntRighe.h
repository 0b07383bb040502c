#pragma once
#include "lumolink_export.h"
#include "CGeneraCmpCntArticoli.h"
#include "CGeneraCmpCntValori.h"

#include "VdbCommand.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>

class VException;
class VMisure;
class VProgress;

// The quantity rows of the measurement generation: for every assignment of
// every element, the measurement row of its article (found or made) and
// the element's quantity row under it, found again through its reference
// key so that a new run updates it; then the rows whose elements or
// assignments are gone are deleted.
//
// Rows made by hand (without a reference) are never touched; a row the
// user moved under another measurement row keeps its place and is never
// deleted; the rows of an assignment that was skipped or failed are kept.
//
// The quantity rows and references of a large model are many: the run reads
// what it compares once, with one statement each, writes with prepared
// statements, and leaves a row that would not change unwritten.
//
// A row the database refuses is undone alone, every other row kept. A save
// point for each row would cost a third more on a server and three quarters
// more on a file, where most runs see no refusal: the rows are written under
// one save point, and only at a refusal is that undone and every row written
// again, each under a save point of its own.
class LUMOLINK_EXPORT CGeneraCmpCntRighe {
public:
    struct Contatori {
        long create = 0;
        long aggiornate = 0;
        long errori = 0;
        long eliminate = 0;
        long vincolate = 0;
        long nonRaggiunte = 0;
        long mancanti = 0;
        long senzaChiave = 0;
    };

    CGeneraCmpCntRighe(CGeneraModello &modello, CGeneraCmpCntArticoli &articoli, CGeneraCmpCntValori &valori, VMisure *misure);
    ~CGeneraCmpCntRighe();

    // Element filter mode: 0 skips elements with flag B, 1 with flag A, 2 with both.
    void SetFiltro(int filtro) { m_filtro = filtro; }

    // The loop over the article groups. True when no entry failed: the
    // caller then deletes the obsolete rows.
    bool GeneraRighe();
    // Writes one quantity row; its id, 0 when the database refused it.
    long GeneraRiga(long idMisura, const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, quint8 own);
    void EliminaRigheObsolete();

    // Reference key of a quantity row: "%s-%s#%ld" (element key, type key,
    // sequence) for the element's own assignment, with "#T" before the
    // sequence for its type's, so that the two never share a row.
    static QString Chiave(const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, bool own);
    // A text with its quoted parameter names replaced by the element's
    // values, in the notation of the number format, so that the stored row
    // computes without the model.
    static QString Sostituisci(const QString &text, const QList<CQrzElemInfo::CQrzParamInfo> &params, const QString &format);

    const Contatori &GetContatori() const { return m_contatori; }
    // Whether the database refused rows of the run and no row of the run
    // stands (written, or found as the run would write it): a run that
    // kept nothing it was meant to keep failed. An unchanged row is the
    // run's as much as a rewritten one: beside it a refusal is a partial
    // result, the same whether the rows around it changed or not.
    bool NessunaScritta() const { return m_contatori.errori > 0 && m_kept.isEmpty(); }
    // The first refusal: its reason in the database's words, and whole
    // (with its statement) for the log.
    const QString &GetMotivo() const { return m_motivo; }
    const QString &GetDettaglio() const { return m_dettaglio; }

    // Progress of the run (none: no progress); stopping it ends the run.
    VProgress *progress = nullptr;

private:
    // What the run knows of a stored quantity row.
    struct Quantita {
        long idMisura = 0;
        long ordine = 0;
        size_t descrizione = 0; // fingerprint of the plain description
        size_t testi = 0;       // fingerprint of dimensions and formula
        std::array<qint32, CGeneraCmpCntValori::kTargets> targets{};
    };
    struct Riferimento {
        long id = 0;
        long idMisura = 0;
        long idQuantita = 0;
        QString chiave; // folded
    };
    // What the loop changes besides the database, to put back when the
    // database undoes the loop's writes.
    struct Memoria {
        QHash<QString, long> misure;
        QHash<long, long> ordine;
        Contatori contatori;
        CGeneraCmpCntValori::Indici valori;
    };
    Memoria Ricorda() const;
    void Ripristina(const Memoria &memoria);
    // One pass of the loop; each row in a save point of its own when
    // `ognunaASe`, else the first refusal ends the pass (it throws).
    bool Passata(const QList<CGeneraCmpCntArticoli::CGroupArtsInfo> &gruppi, qint64 voci, bool ognunaASe);
    // In a handler of a row's failure: a pass without a save point per row
    // ends there, to be undone and written again row by row.
    void Riprova(const VException &ex) const;
    // righe: about how many rows the run makes, to make room for.
    void Carica(qsizetype righe);
    void Prepara();
    long TrovaMisura(const CQrzElemInfo::CQrzArtInfo &a) const;
    long CreaMisura(const CQrzElemInfo::CQrzArtInfo &a);
    // The index in m_rif of the reference of a key; -1 when none.
    int TrovaRiferimento(long idMisura, const QString &key) const;
    bool Spostata(const Riferimento &r) const;
    void Proteggi(const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, bool own);
    static QString ChiaveArticolo(long archivio, long articolo, long prezzario);
    // A row the database refused: counted and logged, never a message of
    // its own (there may be thousands); the first reason is kept for the
    // summary.
    void Rifiutata(const VException &ex);

    CGeneraModello &m_modello;
    CGeneraCmpCntArticoli &m_articoli;
    CGeneraCmpCntValori &m_valori;
    VMisure *m_pMisure;
    int m_filtro = 0;
    Contatori m_contatori;
    QString m_motivo;
    QString m_dettaglio;
    QHash<long, Quantita> m_quantita;              // the archive's quantity rows by id
    QList<Riferimento> m_rif;                      // the archive's references, table order
    QHash<QString, long> m_misure;                 // article key -> first eligible measurement row
    QHash<QPair<long, QString>, int> m_rifMisura;  // (measurement row, folded key) -> reference
    QHash<QString, QList<int>> m_rifChiave;        // folded key -> references
    QHash<long, long> m_ordine;                    // measurement row -> highest order of its rows
    QSet<long> m_kept;                             // quantity rows written in this run
    QSet<QString> m_protette;                      // folded keys whose rows stay
    bool m_ognunaASe = false;                      // a save point for each row
    long m_misureCreate = 0;                       // measurement rows begun in this pass
    VdbCommand m_inserisci;
    VdbCommand m_inserisciRif;
    VdbCommand m_aggiorna;
    VdbCommand m_aggiornaDescrizione;
};
