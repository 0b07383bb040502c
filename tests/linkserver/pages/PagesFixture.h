#pragma once
// What the page tests share: the demo banks behind a site kept in memory,
// with a small model of elements and types to assign to.
#include "../DemoBanks.h"

#include "CArticoliGrid.h"
#include "CAssignDataSiteMemory.h"
#include "CTreeBDPage.h"

#include "VDataObject.h"
#include "VDataSource.h"
#include "VdbDatabase.h"

#include <QMimeData>

#include <QSqlQuery>
#include <QVariant>
#include <memory>

namespace pages {

inline CQrzElemInfo::CQrzParamInfo param(const QString &name, double value)
{
    CQrzElemInfo::CQrzParamInfo p;
    p.name = name;
    p.value = value;
    return p;
}

inline CQrzElemInfo elemento(const QString &key, const QString &typeKey, qint32 category, const QString &family = QStringLiteral("Muro di base"))
{
    CQrzElemInfo e;
    e.elemKey = key;
    e.elemNumber = key.mid(1);
    e.name = QStringLiteral("Elemento ") + key;
    e.typeKey = typeKey;
    e.family = family;
    if (category)
        e.revitCats.append({category, QStringLiteral("Muri")});
    e.params = {param(QStringLiteral("Area"), 12.5), param(QStringLiteral("Lunghezza"), 5), param(QStringLiteral("Peso"), 80)};
    return e;
}

inline CQrzElemInfo::CQrzArtInfo articolo(qint32 id, const QString &lunghezza = {}, const QString &formula = {})
{
    CQrzElemInfo::CQrzArtInfo a;
    a.bancaDati = 1;
    a.idArchivio = 3;
    a.idArticolo = id;
    a.codice = QStringLiteral("C%1").arg(id);
    a.descrizione = QStringLiteral("Articolo %1").arg(id);
    a.unita = QStringLiteral("m²");
    a.prezzo = 10;
    a.prezzoFormat = QStringLiteral("€ #.##0,00");
    a.lunghezza = lunghezza;
    a.formula = formula;
    return a;
}

// The codes of every row of the price-list grid, all chapters expanded.
inline QStringList gridCodes(CArticoliGrid &grid)
{
    grid.RowExpandAll(0);
    QStringList out;
    for (int row = 1; row <= grid.RowGetCount(); ++row)
        out << grid.CellGetText(row, grid.ColFind(CArticoliGrid::ColCodice));
    return out;
}

// The item of a page's tree with that text, depth first; 0 for none.
inline int findItem(CPageTreeModel &model, const QString &text, int parent = 0)
{
    for (int item = model.GetChildItem(parent); item; item = model.GetNextSiblingItem(item)) {
        if (model.GetItemText(item) == text)
            return item;
        if (const int below = findItem(model, text, item))
            return below;
    }
    return 0;
}

// The drag record of an item, as a drop target receives it; null when the
// page has no such item or drags nothing for it.
inline std::unique_ptr<VDataObject> dragged(CTreeBDPage &page, const QString &text)
{
    CPageTreeModel &model = *page.GetModel();
    const int item = findItem(model, text);
    VDataSource source;
    if (!item || !page.FillDragData(source, long(model.GetItemData(item))))
        return nullptr;
    auto data = std::make_unique<VDataObject>();
    std::unique_ptr<QMimeData> mime(source.CreateMimeData());
    data->Attach(mime.get());
    return data;
}

// The demo banks and a site over them: elements E1..E4 of type T1 (E4 of
// type T2), E5 without type in category 20, E6 without type nor category.
class Fixture {
public:
    Fixture()
        : site([this](quint8 bank) { return banks.app->GetBancaDatiDatabase(bank); })
    {
        site.elementi = {elemento(QStringLiteral("E1"), QStringLiteral("T1"), 10),
                         elemento(QStringLiteral("E2"), QStringLiteral("T1"), 10),
                         elemento(QStringLiteral("E3"), QStringLiteral("T1"), 11),
                         elemento(QStringLiteral("E4"), QStringLiteral("T2"), 10),
                         elemento(QStringLiteral("E5"), QString(), 20),
                         elemento(QStringLiteral("E6"), QString(), 0)};
        for (const QString &t : {QStringLiteral("T1"), QStringLiteral("T2")}) {
            CQrzElemInfo tipo = elemento(t, QString(), 0);
            tipo.name = QStringLiteral("Tipo ") + t;
            site.tipi.insert(t, tipo);
        }
    }

    // A value of the bank's database.
    QVariant lookup(quint8 bank, const QString &sql)
    {
        QSqlQuery q(banks.app->GetBancaDatiDatabase(bank)->Connection());
        q.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    DemoBanks banks;
    CAssignDataSiteMemory site;
};

} // namespace pages
