#pragma once
#include "lumolink_export.h"
#include "CGeneraModello.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class CLumoServerApp;
class VElenco;
class VMisure;
class VProgress;

// Preparation of the price-list articles assigned to the elements before
// measurement rows are generated: the assignments grouped by article, the
// job price lists attached to the measurement archive, and the articles of
// the data banks (and, on request, of job price lists) copied into its
// internal price list, with the assignments redirected to the copies.
//
// An assignment whose data bank, archive or price list cannot be reached,
// or whose article no longer exists in its price list, is left as it is
// and marked skipped: the rows generated for it earlier are to be kept.
class LUMOLINK_EXPORT CGeneraCmpCntArticoli {
public:
    struct CGroupArtInfo {
        int elemento = 0;
        int own = 0;      // 1 the element's own list, 0 its list of type articles
        int posizione = 0;
    };
    struct CGroupArtsInfo {
        QString key;
        QList<CGroupArtInfo> entries;
    };
    struct CChangedArtInfo {
        int oldBanca = 0;
        long oldArchivio = 0;
        long oldArticolo = 0;
        long oldPrezzario = 0;
        int newBanca = 0;
        long newArchivio = 0;
        long newArticolo = 0;
        long newPrezzario = 0;
    };
    enum Salto { NonSaltata = 0, NonRaggiunta = 1, Mancante = 2 };

    CGeneraCmpCntArticoli(CLumoServerApp *app, CGeneraModello &modello, VMisure *misure);

    // copia: copy also the articles of job price lists (instead of
    // attaching their lists); segnala: keep change records for the result file.
    void Prepara(bool copia, bool segnala);
    // Progress of the run (none: no progress): its window keeps answering
    // while the elements are read, and stopping it ends the run.
    VProgress *progress = nullptr;

    static QString GetGroupKey(const CQrzElemInfo::CQrzArtInfo &a);
    // The element inherits and its own rows are exactly its type's: the
    // add-in wrote the type's rows as the element's, and they are one set.
    static bool ProprieSonoDelTipo(const CQrzElemInfo &e);
    // The assignment lists of an element that take part, own list first.
    static QList<int> Liste(const CQrzElemInfo &e);

    // The groups in the order they were made.
    QList<CGroupArtsInfo> GetGruppi() const;
    const QList<CChangedArtInfo> &GetModifiche() const { return m_modifiche; }
    // Which data banks could not be read, and why, one line each: their
    // assignments are not reached, and the rows made for them are kept.
    const QStringList &BancheIlleggibili() const { return m_bancheIllegibili; }
    const QMap<int, quint8> &GetElementiModificati() const { return m_elementiModificati; }
    // Assigned articles the run wrote anew into the internal price list.
    long GetCopiati() const { return m_copiati; }
    Salto GetSalto(int elemento, int own, int posizione) const { return m_salti.value(Chiave(elemento, own, posizione), NonSaltata); }

private:
    static bool Contains(QSet<QString> &set, const QString &key);
    static quint64 Chiave(int elemento, int own, int posizione)
    {
        return (quint64(quint32(elemento)) << 32) | (quint64(own & 1) << 31) | quint64(quint32(posizione) & 0x7FFFFFFF);
    }
    CQrzElemInfo::CQrzArtInfo &Assegnazione(const CGroupArtInfo &g);
    // Every assignment that takes part, in element and list order.
    template <typename F>
    void PerOgniAssegnazione(F &&f);
    void Aggiungi(const QString &key, const CGroupArtInfo &g);
    void Sposta(const QString &from, const QString &to);
    void CopiaArchivio(int banca, long idArchivio, bool segnala);
    // The ids of the rows of a price list.
    static QSet<long> Righe(VElenco &elenco);
    void Salta(int banca, long idArchivio, Salto salto);

    CLumoServerApp *m_pApp;
    CGeneraModello &m_modello;
    VMisure *m_pMisure;
    QList<CGroupArtsInfo> m_gruppi;
    QHash<QString, int> m_indice;
    QList<CChangedArtInfo> m_modifiche;
    // The old article and price table of each change recorded, to record it once.
    QSet<QString> m_modificheViste;
    QMap<int, quint8> m_elementiModificati;
    long m_copiati = 0;
    QHash<quint64, Salto> m_salti;
    QStringList m_bancheIllegibili;
    // Per data bank, the archives to copy from, in order of first appearance.
    QList<long> m_daCopiare[3];
};
