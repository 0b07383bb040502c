#pragma once
#include "lumolink_export.h"
#include "CBancheLette.h"
#include "SicurezzaTreeItem.h"

#include "VTree.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class CLumoServerApp;
class CQrzElemInfo;
class CSicurezzaZone;
class SicurezzaTreeGroup;
class VProgress;
class VSicurezza;
class VSicurezzaCopy;
class VSicurezzaFasiTable;
class VSicurezzaRischiTipiTable;
class VdbDatabase;

// The grouping tree of one safety generation: the elements placed under
// one node per key of each grouping level in use, the group phases written
// for its nodes, and the phases of the data banks assigned to the elements
// copied under the deepest node of each element. Every phase the run
// writes, finds or copies has its reference row recorded in the touched
// set; the removal step deletes the others.
class LUMOLINK_EXPORT SicurezzaTree {
public:
    using Node = VTree<SicurezzaTreeItem>::Node;

    explicit SicurezzaTree(CLumoServerApp *app);
    ~SicurezzaTree();
    SicurezzaTree(const SicurezzaTree &) = delete;
    SicurezzaTree &operator=(const SicurezzaTree &) = delete;

    Node *GetRoot() { return m_tree.GetRoot(); }
    // Inserts a child at `position` among the node's children.
    Node *Inserisci(Node *parent, qsizetype position, SicurezzaTreeItem item);
    int GetCount() const { return m_count; }
    QHash<long, quint8> &GetTouched() { return m_touched; }
    // The grouping levels in use, in order; the run owns them.
    QList<SicurezzaTreeGroup *> &GetLivelli() { return m_livelli; }
    // Zone updates of the group phases go through it (none: no update).
    void SetZone(CSicurezzaZone *zone) { m_pZone = zone; }

    // Places one element and registers its phases to copy.
    void AddElement(const CQrzElemInfo &elem, const CQrzElemInfo &type, const QHash<QString, long> &livelliZone);

    // Writes the group phases, then copies the assigned phases.
    void WritePhases(VSicurezza &archive, VProgress *progress);

    // Records a reference of a phase (added when the phase has none) and
    // marks the phase's reference rows as touched.
    void AddRvtRif(QHash<long, quint8> *touched, VdbDatabase *database, long idArchivio, long idFase, const QString &ref);
    void CopyNodePhases(Node *node, int banca, VSicurezzaFasiTable &source, VSicurezzaFasiTable &target, long fase);
    void CopyRischioTipo(long idRischio, VSicurezzaCopy &copy, VSicurezzaFasiTable &source, VSicurezzaFasiTable &target);

    // The first reference text of a phase; empty when it has none.
    QString GetRiferimento(long idFase) const { return m_riferimenti.value(idFase); }
    // A phase the generator keeps track of: a group phase or a copy.
    bool IsGenerata(long idFase) const { return m_riferimenti.contains(idFase); }
    // Phases assigned to elements whose data bank or archive could not be reached.
    int GetNonRaggiunti() const { return m_nonRaggiunti; }
    // Which data banks could not be read, and why, one line each.
    const QStringList &GetBancheIlleggibili() const { return m_banche.Motivi(); }
    void AggiornaZone(long idFase, const QList<long> &zone);
    static QString RiferimentoCopia();

    struct Contatori {
        long gruppiCreati = 0;
        long gruppiAggiornati = 0;
        long copiate = 0;
        long ritrovate = 0;
    };
    const Contatori &GetContatori() const { return m_contatori; }
    Contatori &Conta() { return m_contatori; }

private:
    void CaricaRiferimenti(VSicurezzaFasiTable &table);
    void ScriviGruppi(VSicurezzaFasiTable &table, VProgress *progress);
    void CopiaFasi(VSicurezzaFasiTable &target, VProgress *progress);
    void Proteggi(Node *node, int banca, long idArchivio, VSicurezzaFasiTable &target, bool all);
    long TrovaCopia(VSicurezzaFasiTable &target, long fase, const QUuid &code, bool anywhere);
    QList<Node *> InAmpiezza();
    long Lookup(int banca, const QUuid &code, long &idArchivio);

    CLumoServerApp *m_pApp;
    // The banks the phases name, each opened once per tree.
    CBancheLette m_banche;
    VTree<SicurezzaTreeItem> m_tree;
    int m_count = 1;
    QHash<long, quint8> m_touched;
    QList<SicurezzaTreeGroup *> m_livelli;
    // Per data bank the safety archives to copy from, in order of appearance.
    QList<long> m_sorgenti[3];
    QSet<long> m_sorgentiSet[3];
    CSicurezzaZone *m_pZone = nullptr;
    VdbDatabase *m_pDatabase = nullptr;
    long m_idArchivio = 0;
    QHash<long, QString> m_riferimenti;
    QHash<QString, QList<long>> m_origini; // origin code text -> phases
    QSet<long> m_esistenti;                // copies there before the run, not yet found again
    std::unique_ptr<VSicurezzaRischiTipiTable> m_rischi;
    int m_nonRaggiunti = 0;
    Contatori m_contatori;
};
