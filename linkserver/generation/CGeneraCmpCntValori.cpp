#include "CGeneraCmpCntValori.h"

#include "modules/Misure/VMisure.h"
#include "modules/Misure/VMisureCategoriaTable.h"
#include "modules/Misure/VMisureZoneTable.h"

#include <vdb/VdbRecordsetForEach.h>
#include <veditor/VEditorRtfToText.h>
#include <vfc/VException.h>

namespace {

QString folded(const QString &text)
{
    return text.toCaseFolded();
}

// A new value's rich description, code and plain description from a text.
template <typename Table>
long store(Table &t, const QString &text, bool codiceIntero)
{
    const QByteArray bytes = text.toUtf8();
    t.m_Descrizione.SetValue(bytes);
    t.SetDescrizione();
    t.m_DescrizioneView.SetValue(VEditorRtfToText(bytes, t.m_DescrizioneView.GetMaxLength(), 1));
    if (codiceIntero)
        t.m_Codice.SetVariant(text); // the whole text, past the column's length
    else
        t.m_Codice.SetValue(text.left(t.m_Codice.GetMaxLength()));
    return t.Update();
}

} // namespace

CGeneraCmpCntValori::CGeneraCmpCntValori(CGeneraModello &modello, VMisure *misure)
    : m_modello(modello), m_pMisure(misure)
{
    Azzera();
}

void CGeneraCmpCntValori::Azzera()
{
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

CGeneraCmpCntValori::Indice &CGeneraCmpCntValori::GetIndice(int target)
{
    Indice &index = m_indici[target];
    if (index.loaded)
        return index;
    index.loaded = true;
    if (target == kZona) {
        VMisureZoneTable *zone = m_pMisure->GetZoneTable();
        for (auto *item = zone->GetFirst(); item; item = item->GetNext()) {
            const QString key = folded(item->descrizione);
            if (!index.byText.contains(key))
                index.byText.insert(key, item->GetId());
        }
        return index;
    }
    VMisureCategoriaTable *table = m_pMisure->GetCategoriaTable(target + 1);
    VdbRecordsetForEach it(*table);
    while (it.next()) {
        auto *item = table->Get(it.bookmark);
        const QString key = folded(item->descrizione);
        if (!index.byText.contains(key))
            index.byText.insert(key, it.id);
        auto *parent = item->GetParent();
        const QPair<long, QString> pk(parent ? parent->GetId() : 0, key);
        if (!index.byParent.contains(pk))
            index.byParent.insert(pk, it.id);
    }
    return index;
}

long CGeneraCmpCntValori::Crea(const QString &text, int target, long parent, bool codiceIntero)
{
    long id = 0;
    if (target == kZona) {
        VMisureZoneTable *zone = m_pMisure->GetZoneTable();
        zone->AddNewLast(0);
        id = store(*zone, text, codiceIntero);
    } else {
        VMisureCategoriaTable *table = m_pMisure->GetCategoriaTable(target + 1);
        table->AddNewLast(parent);
        id = store(*table, text, codiceIntero);
    }
    Indice &index = GetIndice(target);
    const QString key = folded(text);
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
    if (const long id = GetIndice(target).byText.value(folded(text), 0))
        return id;
    return Crea(text, target, 0, codiceIntero);
}

long CGeneraCmpCntValori::TrovaFiglio(const QString &text, int target, long parent)
{
    if (const long id = GetIndice(target).byParent.value({parent, folded(text)}, 0))
        return id;
    return Crea(text, target, parent, false);
}

void CGeneraCmpCntValori::CreaLista(int attributo, const QStringList &testi, const QStringList &ids, QHash<QString, long> &lookup)
{
    lookup.clear();
    const int target = GetRiga(attributo);
    if (target < 0 || !m_pMisure)
        return;
    for (qsizetype pos = 0; pos < testi.size(); ++pos) {
        try {
            const long id = TrovaOCrea(testi.at(pos), target);
            const QString key = folded(ids.at(pos));
            if (id && !lookup.contains(key))
                lookup.insert(key, id);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
}

void CGeneraCmpCntValori::CreaValori()
{
    CreaValoriLivelli();
    CreaValoriFasiCreazione();
    CreaValoriFasiDemolizione();
    CreaValoriWorkset();
    CreaValoriIdElemento();
    CreaValoriParametriProgetto();
}

void CGeneraCmpCntValori::CreaValoriLivelli()
{
    QStringList testi, ids;
    for (const auto &l : std::as_const(m_modello.livelli.infos)) {
        testi << l.name;
        ids << l.id;
    }
    CreaLista(Livello, testi, ids, m_livelli);
}

void CGeneraCmpCntValori::CreaValoriFasiCreazione()
{
    QStringList testi, ids;
    for (const auto &f : std::as_const(m_modello.fasi.infos)) {
        testi << f.name;
        ids << f.id;
    }
    CreaLista(FaseCreazione, testi, ids, m_fasiCreazione);
}

void CGeneraCmpCntValori::CreaValoriFasiDemolizione()
{
    QStringList testi, ids;
    for (const auto &f : std::as_const(m_modello.fasi.infos)) {
        testi << f.name;
        ids << f.id;
    }
    CreaLista(FaseDemolizione, testi, ids, m_fasiDemolizione);
}

void CGeneraCmpCntValori::CreaValoriWorkset()
{
    QStringList testi, ids;
    for (const auto &w : std::as_const(m_modello.worksets.infos)) {
        testi << w.name;
        ids << w.key;
    }
    CreaLista(Workset, testi, ids, m_worksets);
}

void CGeneraCmpCntValori::CreaValoriIdElemento()
{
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

void CGeneraCmpCntValori::CreaValoriParametro(CQrzDocParInfos::CQrzDocParInfo &parametro)
{
    const int target = GetParametro(parametro.id);
    if (target < 0 || target >= kZona || !m_pMisure)
        return;
    QHash<QString, long> &lookup = m_valoriParametri[parametro.id];
    for (auto &v : parametro.values) {
        try {
            v.number = qint32(TrovaOCrea(v.text, target, true));
            const QString key = folded(v.text);
            if (v.number && !lookup.contains(key))
                lookup.insert(key, v.number);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
}

void CGeneraCmpCntValori::Imposta(int attributo, const QString &id, const QHash<QString, long> &lookup, Targets &targets, bool azzera)
{
    const int target = GetRiga(attributo);
    if (target < 0 || id.isEmpty())
        return;
    const long value = lookup.value(folded(id), 0);
    if (value)
        targets[size_t(target)] = qlonglong(value);
    else if (azzera)
        targets[size_t(target)] = QVariant();
}

void CGeneraCmpCntValori::Assegna(const CQrzElemInfo &e, Targets &targets)
{
    if (!m_pMisure)
        return;
    const auto setId = [&](int target, long id) { targets[size_t(target)] = id ? QVariant(qlonglong(id)) : QVariant(); };
    if (const int target = GetRiga(Categoria); target >= 0) {
        if (target == kZona) {
            QStringList names;
            for (const auto &c : e.revitCats)
                names << c.name;
            setId(target, TrovaOCrea(names.join(QStringLiteral("\r\n")), target));
        } else {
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
        const CQrzElemInfo::CQrzElmParInfo *value = e.FindElmPar(p.name);
        if (!value)
            continue;
        setId(target, m_valoriParametri.value(p.id).value(folded(value->value), 0));
    }
}
