/*
 * Turns attributes of model elements into rows of the measurement categories and of the zone, and
 * puts the ids of those rows into an element's target columns. The mapping is set first, then
 * CreaValori makes the values of the document lists and fills the lookups, and then Assegna reads
 * those lookups for one element at a time. Family, type and category have no lookup: Assegna finds
 * or makes them on the spot. Both paths go through one index per target, read from the database at
 * first use and kept current as rows are inserted.
 */
#include "CGeneraCmpCntValori.h"
#include "Genera_p.h"
#include "GeneraTesti_p.h"

#include "VMisure.h"

#include "VdbDatabase.h"
#include "VEditorRtfToText.h"
#include "VException.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

CGeneraCmpCntValori::CGeneraCmpCntValori(CGeneraModello &modello, VMisure *misure)
    : m_modello(modello), m_pMisure(misure)
{
    Azzera();
}

CGeneraCmpCntValori::~CGeneraCmpCntValori()
{
    Genera::LiberaAParte(std::move(m_indici), std::move(m_livelli), std::move(m_fasiCreazione), std::move(m_fasiDemolizione),
                         std::move(m_worksets), std::move(m_idElementi), std::move(m_valoriParametri));
}

// The indexes in m_indici stay: they mirror stored rows, not the mapping, so a new mapping needs
// no second reading.
void CGeneraCmpCntValori::Azzera()
{
    // Attribute numbers index the array directly from 1 to 8; slot 0 exists only to allow that.
    for (int &r : m_righe)
        r = -1;
    m_parametri.clear();
    m_livelli.clear();
    m_fasiCreazione.clear();
    m_fasiDemolizione.clear();
    m_worksets.clear();
    m_idElementi.clear();
    m_valoriParametri.clear();
}

// An unknown attribute is ignored. The target is not checked here: it must lie between -1 and 20,
// because Imposta and Assegna index the target columns with it.
void CGeneraCmpCntValori::SetRiga(int attributo, int target)
{
    if (attributo >= 1 && attributo <= 8)
        m_righe[attributo] = target;
}

int CGeneraCmpCntValori::GetRiga(int attributo) const
{
    return attributo >= 1 && attributo <= 8 ? m_righe[attributo] : -1;
}

void CGeneraCmpCntValori::SetParametro(int id, int target)
{
    m_parametri.insert(id, target);
}

// The reference points into a fixed array, so loading another target does not move it.
CGeneraCmpCntValori::Indice &CGeneraCmpCntValori::GetIndice(int target)
{
    Indice &index = m_indici[size_t(target)];
    if (index.loaded)
        return index;
    // A load ended midway by an exception leaves loaded false and some entries behind. Starting
    // from an empty index keeps those leftovers from winning as first values.
    index = Indice();
    VdbDatabase *db = m_pMisure->GetDatabase();
    // The zone is flat, so its query gives a constant 0 as parent and both results read alike.
    // Categories are stored from 1: target 4 reads category 5.
    QSqlQuery q = target == kZona
        ? db->Query(QStringLiteral("SELECT [Id],0,[InsOrder],[DescrizioneView] FROM [MisureZone] WHERE [IdArchivio]=? ORDER BY [InsOrder],[Id]"),
                    {qlonglong(m_pMisure->GetId())})
        : db->Query(QStringLiteral("SELECT [Id],[IdParent],[InsOrder],[DescrizioneView] FROM [MisureCategorie] "
                                   "WHERE [IdArchivio]=? AND [Categoria]=? ORDER BY [InsOrder],[Id]"),
                    {qlonglong(m_pMisure->GetId()), target + 1});
    struct Valore {
        long id;
        long parent;
        QString text;
    };
    QList<Valore> valori;
    QSet<long> ids;
    // A list of 10^5 values is read and indexed with the window answering.
    qint64 letti = 0;
    while (q.next()) {
        if ((++letti & 1023) == 0)
            Genera::Controlla(progress);
        valori.append({long(q.value(0).toLongLong()), long(q.value(1).toLongLong()), Genera::Folded(q.value(3).toString())});
        ids.insert(valori.last().id);
        // A null parent reads as 0, the key of the root values. A parent without children starts
        // at 0, so its first new child gets order 1.
        long &last = index.lastOrder[valori.last().parent];
        last = std::max(last, long(q.value(2).toLongLong()));
    }
    q.finish();
    // Table order: parents before their children, siblings in their order.
    QHash<long, QList<int>> children;
    // A value whose parent is not in the list is hung under the root, else the walk below would
    // not reach it and its text would be made a second time.
    for (int i = 0; i < valori.size(); ++i)
        children[ids.contains(valori[i].parent) ? valori[i].parent : 0].append(i);
    index.byText.reserve(valori.size());
    index.byParent.reserve(valori.size());
    QList<int> stack;
    const QList<int> roots = children.value(0);
    // Pushed in reverse because takeLast takes from the end. With roots A and B and a child A1 of
    // A, the stack starts as B, A and the visit goes A, A1, B.
    for (auto it = roots.crbegin(); it != roots.crend(); ++it)
        stack.append(*it);
    while (!stack.isEmpty()) {
        if ((++letti & 1023) == 0)
            Genera::Controlla(progress);
        const Valore &v = valori[stack.takeLast()];
        // The first value visited keeps the text. If "X" is both a child of the first root and the
        // second root itself, the child is the one found.
        if (!index.byText.contains(v.text))
            index.byText.insert(v.text, v.id);
        const QPair<long, QString> pk(ids.contains(v.parent) ? v.parent : 0, v.text);
        if (!index.byParent.contains(pk))
            index.byParent.insert(pk, v.id);
        const QList<int> kids = children.value(v.id);
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            stack.append(*it);
    }
    // Set only once the index is complete, since the early return above relies on it.
    index.loaded = true;
    return index;
}

// Inserts without looking for the text first, so the callers search before they call. A parent of
// 0 makes a root value.
long CGeneraCmpCntValori::Crea(const QString &text, int target, long parent, bool codiceIntero)
{
    Indice &index = GetIndice(target);
    VdbDatabase *db = m_pMisure->GetDatabase();
    const QByteArray bytes = text.toUtf8();
    // The plain description and the code follow the module's columns.
    const QString view = VEditorRtfToText(bytes, Genera::kDescrizioneView, 1);
    const QString codice = codiceIntero ? text : text.left(Genera::kCodice);
    // The number is taken before the insert: after orders up to 4 the new row gets 5. If the
    // insert throws, 5 is spent and leaves a gap, not a duplicate.
    const long order = ++index.lastOrder[parent];
    if (target == kZona) {
        if (!m_inserisciZona.IsOpen()) {
            m_inserisciZona.Open(db, QStringLiteral("INSERT INTO [MisureZone] ([IdArchivio],[InsOrder],[Codice],[Descrizione],[DescrizioneView]) "
                                                    "VALUES (?,?,?,?,?)"));
            m_inserisciZona.LoadParameters();
        }
        m_inserisciZona.SetParameterValues({qlonglong(m_pMisure->GetId()), qlonglong(order), codice, bytes, view});
        m_inserisciZona.Execute();
    } else {
        if (!m_inserisciCategoria.IsOpen()) {
            m_inserisciCategoria.Open(db, QStringLiteral("INSERT INTO [MisureCategorie] ([IdArchivio],[Categoria],[IdParent],[InsOrder],[Codice],"
                                                         "[Descrizione],[DescrizioneView]) VALUES (?,?,?,?,?,?,?)"));
            m_inserisciCategoria.LoadParameters();
        }
        // A root is stored with a null parent, which GetIndice reads back as 0.
        m_inserisciCategoria.SetParameterValues({qlonglong(m_pMisure->GetId()), target + 1, parent ? QVariant(qlonglong(parent)) : QVariant(),
                                                 qlonglong(order), codice, bytes, view});
        m_inserisciCategoria.Execute();
    }
    // Read right after the insert, before another statement can change the last id.
    const long id = long(db->GetLastInsertId());
    const QString key = Genera::Folded(text);
    // TrovaFiglio can make a text that already exists under another parent; the whole-tree search
    // must go on giving the earlier value.
    if (!index.byText.contains(key))
        index.byText.insert(key, id);
    const QPair<long, QString> pk(parent, key);
    if (!index.byParent.contains(pk))
        index.byParent.insert(pk, id);
    return id;
}

long CGeneraCmpCntValori::TrovaOCrea(const QString &text, int target, bool codiceIntero)
{
    if (!m_pMisure || target < 0 || target >= kTargets)
        return 0;
    if (const long id = GetIndice(target).byText.value(Genera::Folded(text), 0))
        return id;
    return Crea(text, target, 0, codiceIntero);
}

// Searches only among the children of this parent, so one name under two parents gives two values.
// The caller has already checked the archive and the target.
long CGeneraCmpCntValori::TrovaFiglio(const QString &text, int target, long parent)
{
    if (const long id = GetIndice(target).byParent.value({parent, Genera::Folded(text)}, 0))
        return id;
    return Crea(text, target, parent, false);
}

// The two lists run in parallel and must have the same length.
void CGeneraCmpCntValori::CreaLista(int attributo, const QStringList &testi, const QStringList &ids, QHash<QString, long> &lookup)
{
    lookup.clear();
    const int target = GetRiga(attributo);
    if (target < 0 || !m_pMisure)
        return;
    Genera::Fase(progress, GeneraTesti::Testo(GeneraTesti::FaseValori), testi.size());
    // Room for every new value at once (see Carica of the rows).
    Indice &index = GetIndice(target);
    index.byText.reserve(index.byText.size() + testi.size());
    index.byParent.reserve(index.byParent.size() + testi.size());
    lookup.reserve(testi.size());
    for (qsizetype pos = 0; pos < testi.size(); ++pos) {
        Genera::Passo(progress);
        try {
            // Entries with equal texts share one value: levels with ids 10 and 11, both named
            // "L1", lead to the same row through two lookup keys.
            const long id = TrovaOCrea(testi.at(pos), target);
            const QString key = Genera::Folded(ids.at(pos));
            if (id && !lookup.contains(key))
                lookup.insert(key, id);
        } catch (const VException &e) {
            Genera::Fine(m_pMisure->GetDatabase(), e);
        }
    }
}

// When attributes share a target, this sequence also decides which new values get the lower order
// numbers.
void CGeneraCmpCntValori::CreaValori()
{
    CreaValoriLivelli();
    CreaValoriFasiCreazione();
    CreaValoriFasiDemolizione();
    CreaValoriWorkset();
    CreaValoriIdElemento();
    CreaValoriParametriProgetto();
}

namespace {

// The value texts and the id texts of a document list.
template <typename List, typename Text, typename Id>
QPair<QStringList, QStringList> testi(const List &list, Text text, Id id)
{
    QPair<QStringList, QStringList> out;
    for (const auto &entry : list) {
        out.first << text(entry);
        out.second << id(entry);
    }
    return out;
}

} // namespace

void CGeneraCmpCntValori::CreaValoriLivelli()
{
    const auto t = testi(m_modello.livelli.infos, [](const auto &l) { return l.name; }, [](const auto &l) { return l.id; });
    CreaLista(Livello, t.first, t.second, m_livelli);
}

void CGeneraCmpCntValori::CreaValoriFasiCreazione()
{
    const auto t = testi(m_modello.fasi.infos, [](const auto &f) { return f.name; }, [](const auto &f) { return f.id; });
    CreaLista(FaseCreazione, t.first, t.second, m_fasiCreazione);
}

void CGeneraCmpCntValori::CreaValoriFasiDemolizione()
{
    const auto t = testi(m_modello.fasi.infos, [](const auto &f) { return f.name; }, [](const auto &f) { return f.id; });
    CreaLista(FaseDemolizione, t.first, t.second, m_fasiDemolizione);
}

void CGeneraCmpCntValori::CreaValoriWorkset()
{
    const auto t = testi(m_modello.worksets.infos, [](const auto &w) { return w.name; }, [](const auto &w) { return w.key; });
    CreaLista(Workset, t.first, t.second, m_worksets);
}

void CGeneraCmpCntValori::CreaValoriIdElemento()
{
    // Spares building a list as long as the model's elements when nothing would use it.
    if (GetRiga(IdElemento) < 0)
        return;
    QStringList testi;
    testi.reserve(m_modello.elementi.size());
    for (const CQrzElemInfo &e : std::as_const(m_modello.elementi))
        testi << e.elemNumber;
    CreaLista(IdElemento, testi, testi, m_idElementi);
}

void CGeneraCmpCntValori::CreaValoriParametriProgetto()
{
    for (auto &p : m_modello.parametri.infos)
        CreaValoriParametro(p);
}

// Elements carry the text of a parameter, not an id, so the lookup is keyed by text. The zone is
// not accepted as a target.
void CGeneraCmpCntValori::CreaValoriParametro(CQrzDocParInfos::CQrzDocParInfo &parametro)
{
    const int target = GetParametro(parametro.id);
    if (target < 0 || target >= kZona || !m_pMisure)
        return;
    QHash<QString, long> &lookup = m_valoriParametri[parametro.id];
    for (auto &v : parametro.values) {
        try {
            // The value id is also written back into the model's own list; if the call throws, the
            // entry keeps its former number.
            v.number = qint32(TrovaOCrea(v.text, target, true));
            const QString key = Genera::Folded(v.text);
            if (v.number && !lookup.contains(key))
                lookup.insert(key, v.number);
        } catch (const VException &e) {
            Genera::Fine(m_pMisure->GetDatabase(), e);
        }
    }
}

// An unmapped attribute or an empty id leaves the column as it was. An id without a value clears
// it, unless azzera is false.
void CGeneraCmpCntValori::Imposta(int attributo, const QString &id, const QHash<QString, long> &lookup, Targets &targets, bool azzera)
{
    const int target = GetRiga(attributo);
    if (target < 0 || id.isEmpty())
        return;
    const long value = lookup.value(Genera::Folded(id), 0);
    if (value)
        targets[size_t(target)] = qlonglong(value);
    else if (azzera)
        targets[size_t(target)] = QVariant();
}

// May insert rows, and so may throw. Columns that nothing is mapped to keep their content; where
// two attributes share a target, the later one here wins, with project parameters last.
void CGeneraCmpCntValori::Assegna(const CQrzElemInfo &e, Targets &targets)
{
    if (!m_pMisure)
        return;
    const auto setId = [&](int target, long id) { targets[size_t(target)] = id ? QVariant(qlonglong(id)) : QVariant(); };
    if (const int target = GetRiga(Categoria); target >= 0) {
        // The zone has no tree, so the category path becomes one text of several lines.
        if (target == kZona) {
            QStringList names;
            for (const auto &c : e.revitCats)
                names << c.name;
            setId(target, TrovaOCrea(names.join(QStringLiteral("\r\n")), target));
        } else {
            // Walks down the path, each value the parent of the next: if the first name gives 7
            // and the second, under 7, gives 9, the row gets 9. An empty path leaves 0, stored as
            // null.
            long id = 0;
            for (const auto &c : e.revitCats)
                id = TrovaFiglio(c.name, target, id);
            setId(target, id);
        }
    }
    Imposta(Livello, e.levelId, m_livelli, targets);
    Imposta(FaseCreazione, e.creationPhaseId, m_fasiCreazione, targets);
    Imposta(FaseDemolizione, e.demolitionPhaseId, m_fasiDemolizione, targets);
    Imposta(Workset, e.workset, m_worksets, targets);
    // An element number without a value clears the column only when it is mapped to the zone; a
    // category column keeps what the row holds.
    Imposta(IdElemento, e.elemNumber, m_idElementi, targets, GetRiga(IdElemento) == kZona);
    if (const int target = GetRiga(Famiglia); target >= 0 && !e.family.isEmpty())
        setId(target, TrovaOCrea(e.family, target));
    if (const int target = GetRiga(Tipo); target >= 0 && !e.typeKey.isEmpty()) {
        const auto it = m_modello.tipi.constFind(e.typeKey);
        if (it != m_modello.tipi.cend() && !it->name.isEmpty())
            setId(target, TrovaOCrea(it->name, target));
    }
    for (const auto &p : std::as_const(m_modello.parametri.infos)) {
        const int target = GetParametro(p.id);
        if (target < 0 || target >= kZona)
            continue;
        // A parameter the element lacks leaves the column alone, while a value absent from the
        // lookup sets it to null: unlike family and type, no value is made here.
        const auto value = e.FindElmPar(p.name);
        if (!value)
            continue;
        setId(target, m_valoriParametri.value(p.id).value(Genera::Folded(value->value), 0));
    }
}
