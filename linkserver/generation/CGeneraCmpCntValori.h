#pragma once
#include "lumolink_export.h"
#include "CGeneraModello.h"

#include "VdbCommand.h"

#include <QHash>
#include <QVariant>

#include <array>

class VMisure;
class VProgress;

// The values of the measurement categories and of the zone made from the
// attributes of the model: the attribute of each element becomes a value
// of the category (or the zone) it is mapped to, made when missing, and
// its id goes into the element's quantity rows.
//
// Targets: 0-19 the categories 1-20, 20 the zone, -1 none.
class LUMOLINK_EXPORT CGeneraCmpCntValori {
public:
    enum Attributo {
        FaseCreazione = 1,
        Livello = 2,
        Categoria = 3,
        Famiglia = 4,
        Tipo = 5,
        FaseDemolizione = 6,
        IdElemento = 7,
        Workset = 8,
    };
    static constexpr int kTargets = 21;
    static constexpr int kZona = 20;
    using Targets = std::array<QVariant, kTargets>;

    CGeneraCmpCntValori(CGeneraModello &modello, VMisure *misure);
    ~CGeneraCmpCntValori();

    // Every attribute unmapped, the maps of values empty.
    void Azzera();
    void SetRiga(int attributo, int target);
    int GetRiga(int attributo) const;
    // A project parameter to a category (0-19).
    void SetParametro(int id, int target);
    int GetParametro(int id) const { return m_parametri.value(id, -1); }

    // Values of the document lists, in the run's order: levels, creation
    // phases, demolition phases, worksets, element ids, project parameters.
    // A failure on one entry is shown and the next entry follows.
    void CreaValori();
    // Progress of the run (none: no progress); stopping it ends the run.
    VProgress *progress = nullptr;
    void CreaValoriLivelli();
    void CreaValoriFasiCreazione();
    void CreaValoriFasiDemolizione();
    void CreaValoriWorkset();
    void CreaValoriIdElemento();
    void CreaValoriParametriProgetto();
    void CreaValoriParametro(CQrzDocParInfos::CQrzDocParInfo &parametro);

    // The category and zone columns of one quantity row of the element,
    // starting from what the row holds (nulls for a new row).
    void Assegna(const CQrzElemInfo &e, Targets &targets);

    // The value of a text in a target (whole-tree search, without regard
    // to case), made as a new root value when missing; its id. With
    // codiceIntero the code of a new value keeps the whole text.
    long TrovaOCrea(const QString &text, int target, bool codiceIntero = false);

private:
    // The values of one target as the run sees them. Values are read and
    // written with statements of their own rather than through the
    // module's tables, so that a category of 10^5 values (element ids)
    // costs as much per value as one of ten.
    struct Indice {
        bool loaded = false;
        QHash<QString, long> byText;                  // first value of a text, table order
        QHash<QPair<long, QString>, long> byParent;   // first child of a parent with a text
        QHash<long, long> lastOrder;                  // parent -> highest order of its children
    };

public:
    // The values the run knows, taken before writes the database may undo
    // (a save point rolled back) and given back after: the values made in
    // between are gone with them. Implicitly shared, the copy costs nothing
    // until a value is made.
    using Indici = std::array<Indice, kTargets>;
    Indici GetIndici() const { return m_indici; }
    void SetIndici(Indici indici) { m_indici = std::move(indici); }

private:
    Indice &GetIndice(int target);
    long Crea(const QString &text, int target, long parent, bool codiceIntero);
    long TrovaFiglio(const QString &text, int target, long parent);
    // Values of one document list: position -> value id, and the lookup of
    // an element's id text (without regard to case) -> the first position's value.
    void CreaLista(int attributo, const QStringList &testi, const QStringList &ids, QHash<QString, long> &lookup);
    void Imposta(int attributo, const QString &id, const QHash<QString, long> &lookup, Targets &targets, bool azzera = true);

    CGeneraModello &m_modello;
    VMisure *m_pMisure;
    int m_righe[9];
    QHash<int, int> m_parametri;
    Indici m_indici;
    QHash<QString, long> m_livelli;
    QHash<QString, long> m_fasiCreazione;
    QHash<QString, long> m_fasiDemolizione;
    QHash<QString, long> m_worksets;
    QHash<QString, long> m_idElementi;
    // Project parameter id -> value text (folded) -> value id.
    QHash<int, QHash<QString, long>> m_valoriParametri;
    VdbCommand m_inserisciZona;
    VdbCommand m_inserisciCategoria;
};
