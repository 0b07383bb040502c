/*
 * Fills a filter's tree with check boxes for a run of consecutive years, given directly or derived
 * from dates in the database. The database version clears the list, finds the outermost dates and
 * passes their years to the other Load.
 */
#include "VFilterDateYear.h"
#include "VFilterYears_p.h"

VFilterDateYear::VFilterDateYear() = default;
VFilterDateYear::~VFilterDateYear() = default;

VFilterItemData *VFilterDateYear::NewFilterData()
{
    return new VFilterDateYearData;
}


void VFilterDateYear::Load(int first, int last)
{
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    VFilterTreeData *data = GetFilterData();
    // The check states are read between BeginCheck and EndCheck, so keep every IsCheck call inside
    // this pair.
    data->BeginCheck();
    for (int year = first; year <= last; ++year)
        view->InsertItemCheckBox(QString::number(year), GetRootItem(), data->IsCheck(year) ? 1 : 0, year, -1);
    data->EndCheck();
    SetTreeItemColor();
}

void VFilterDateYear::Load(VdbDatabase *database, const QString &queries, const QString &fromColumn,
                           const QString &toColumn)
{
    DeleteAllItems();
    QDateTime earliest, latest;
    // The span widens over all results: 2001 to 2005 and 1998 to 2003 together offer 1998 to 2005.
    // Years in between appear even if no row has them.
    VFilterQueryDates(database, queries, fromColumn, toColumn, [&](const QDateTime &from, const QDateTime &to) {
        if (!earliest.isValid() || from < earliest)
            earliest = from;
        if (!latest.isValid() || to > latest)
            latest = to;
    });
    if (earliest.isValid() && latest.isValid())
        Load(earliest.date().year(), latest.date().year());
}
