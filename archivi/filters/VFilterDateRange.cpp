/*
 * Runs a date filter whose type is a day, a range or a year, over one shared pair of dates. The
 * Commit methods validate pane input and write it to the data, OnType rebuilds the child nodes to
 * fit the type, and OnEditChanged ties both together and signals the change. An invalid QDateTime
 * stands for "no value" at either end. OnCreate must run before the nodes are used, and the year
 * list must be set before OnType for its entries to appear.
 */
#include "VFilterDateRange.h"
#include "VFilterStrings_p.h"
#include "VFilterFormats_p.h"
#include "VFilterNodes_p.h"
#include "VFilterYears_p.h"
#include "VDate.h"
#include <algorithm>

VFilterDateRange::VFilterDateRange() = default;
VFilterDateRange::~VFilterDateRange() = default;

VFilterItemData *VFilterDateRange::NewFilterData()
{
    return new VFilterDateRangeData;
}

// False means nothing changed, either because the entry is the current type or because it is out
// of range, so the caller can skip the refresh. The range check also keeps the cast to quint8 from
// wrapping, for instance -1 to 255.
bool VFilterDateRange::CommitType(int entry)
{
    VFilterDateRangeData *data = GetFilterData();
    if (entry == data->m_nType || entry < 0 || entry > VFilterDateRangeData::Year)
        return false;
    data->m_nType = quint8(entry);
    return true;
}

// The result is built in a local and stored only after all checks, so a refused text leaves both
// the date and the applied flag alone. Entry 0 stores an invalid date, meaning no value.
VFilterDateRange::Commit VFilterDateRange::CommitFirst(int entry, const QString &text)
{
    VFilterDateRangeData *data = GetFilterData();
    QDateTime from;
    if (entry != 0) {
        if (data->m_nType == VFilterDateRangeData::Year) {
            qint32 year = 0;
            if (!VFilterParseLong(text, year))
                return Commit::BadDate;
            // A year is kept as its 1 January at midnight: 2024 becomes 2024-01-01 00:00, while 99
            // and 10000 give BadYear. Text that is no number gives BadDate instead.
            if (year < 100 || year > 9999)
                return Commit::BadYear;
            from = QDateTime(QDate(year, 1, 1), QTime(0, 0));
        } else if (!VFilterParseDate(text, from)) {
            return Commit::BadDate;
        }
    }
    data->m_dtFrom = from;
    data->m_bApplied = 1;
    return Commit::Ok;
}

// Only the upper end is written, and its order against m_dtFrom is not checked.
VFilterDateRange::Commit VFilterDateRange::CommitSecond(int entry, const QString &text)
{
    VFilterDateRangeData *data = GetFilterData();
    QDateTime to;
    if (entry != 0 && !VFilterParseDate(text, to))
        return Commit::BadDate;
    data->m_dtTo = to;
    data->m_bApplied = 1;
    return Commit::Ok;
}

// Both ends are included: 2019 to 2021 gives three entries separated by character 13, the
// separator OnType also uses. When first is above last the list is empty.
void VFilterDateRange::SetYears(int first, int last)
{
    QStringList years;
    for (int y = first; y <= last; ++y)
        years.append(QString::number(y));
    m_strYears = years.join(QChar(13));
}

int VFilterDateRange::compareYears(int a, int b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

void VFilterDateRange::GetTooltip(QString &buffer)
{
    const VFilterDateRangeData *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    const bool from = data->m_dtFrom.isValid();
    const bool to = data->m_dtTo.isValid();
    // With both ends missing the tooltip shows the no-value text whatever the type, before any
    // type-specific wording.
    if (!from && !to) {
        buffer += s_lpszNull();
        return;
    }
    switch (data->m_nType) {
    case VFilterDateRangeData::Day:
        buffer += VFilterString(15398) + VFilterDateText(data->m_dtFrom);
        break;
    case VFilterDateRangeData::Range:
        buffer += VFilterString(15399);
        // An open range names just the end it has; the full form needs both dates.
        if (!from)
            buffer += VFilterString(15400) + VFilterDateText(data->m_dtTo);
        else if (!to)
            buffer += VFilterString(15402) + VFilterDateText(data->m_dtFrom);
        else
            buffer += VFilterString(15401) + VFilterDateText(data->m_dtFrom) + VFilterString(15403)
                    + VFilterDateText(data->m_dtTo);
        break;
    case VFilterDateRangeData::Year:
        buffer += VFilterString(15404) + QString::number(data->m_dtFrom.date().year());
        break;
    default:
        break;
    }
}

void VFilterDateRange::SetYears(VdbDatabase *database, const QString &queries, const QString &fromColumn,
                                const QString &toColumn)
{
    QList<int> years;
    // Every year a pair spans is collected, not just its ends: December 2019 to February 2021 adds
    // 2019, 2020 and 2021. Years already in the list are skipped.
    VFilterQueryDates(database, queries, fromColumn, toColumn, [&years](const QDateTime &from, const QDateTime &to) {
        for (int y = from.date().year(); y <= to.date().year(); ++y)
            if (!years.contains(y))
                years.append(y);
    });
    // Years were appended in the order the rows arrived, so they are sorted before becoming combo
    // entries.
    std::sort(years.begin(), years.end(), [](int a, int b) { return compareYears(a, b) < 0; });
    QStringList texts;
    for (int y : std::as_const(years))
        texts.append(QString::number(y));
    m_strYears = texts.join(QChar(13));
}

void VFilterDateRange::OnCreate()
{
    // OnType takes a nonzero handle as an existing node, so old handles must be cleared before the
    // tree is built again.
    m_hType = m_hFirst = m_hSecond = 0;
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    m_hType = view->InsertItemComboBoxList(VFilterString(15391), GetRootItem(), 0, -1);
    view->SetComboBoxStrings(m_hType, VFilterString(15392));
    LoadData();
}

void VFilterDateRange::LoadData()
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return;
    const VFilterDateRangeData *data = GetFilterData();
    view->SetCheck(GetRootItem(), data->m_bApplied ? 1 : 0);
    view->SetComboBoxSelect(m_hType, data->m_nType);
    OnType();
    SetTreeItemColor();
}

// Brings the child nodes in line with the current type and dates, and can be called repeatedly:
// the first node is created once and then relabelled, the second exists just while the type is a
// range.
void VFilterDateRange::OnType()
{
    VFilterItemHost *view = GetView();
    const VFilterNode top = GetRootItem();
    if (!view || !top)
        return;
    const VFilterDateRangeData *data = GetFilterData();
    const bool year = data->m_nType == VFilterDateRangeData::Year;
    const int label = year ? 15395 : (data->m_nType == VFilterDateRangeData::Range ? 15394 : 15393);
    QString choices = s_lpszNull();
    // The no-value text stays at entry 0, which OnEditChanged relies on, and the years follow from
    // entry 1.
    if (year && !m_strYears.isEmpty())
        choices += QChar(13) + m_strYears;
    if (!m_hFirst)
        m_hFirst = view->InsertItemComboBox(VFilterString(label), top, 0, -1);
    else
        view->SetItemText(m_hFirst, VFilterString(label));
    view->SetComboBoxStrings(m_hFirst, choices);
    // An invalid date selects entry 0; a valid one is written as text, so a year need not be in
    // the list to be shown.
    if (!data->m_dtFrom.isValid())
        view->SetComboBoxSelect(m_hFirst, 0);
    else if (year)
        view->SetComboBoxText(m_hFirst, QString::number(data->m_dtFrom.date().year()));
    else
        view->SetComboBoxText(m_hFirst, VFilterDateText(data->m_dtFrom));
    if (data->m_nType == VFilterDateRangeData::Range) {
        if (!m_hSecond) {
            m_hSecond = view->InsertItemComboBox(VFilterString(15396), top, 0, -1);
            view->SetComboBoxStrings(m_hSecond, s_lpszNull());
        }
        if (data->m_dtTo.isValid())
            view->SetComboBoxText(m_hSecond, VFilterDateText(data->m_dtTo));
        else
            view->SetComboBoxSelect(m_hSecond, 0);
    } else if (m_hSecond) {
        // Clearing the handle makes the next switch to a range create the node anew. m_dtTo stays
        // in the data, so the earlier upper date then shows again.
        view->DeleteItem(m_hSecond);
        m_hSecond = 0;
    }
}

// Returns 0 when a typed text is refused, after showing a message, and 1 otherwise.
int VFilterDateRange::OnEditChanged(VFilterNode node)
{
    VFilterItemHost *view = GetView();
    // Refusing a zero node also keeps it from matching m_hSecond, which is 0 while there is no
    // second node.
    if (!view || !node)
        return 1;
    VFilterDateRangeData *data = GetFilterData();
    if (node == m_hType) {
        // A new type re-filters; applied stays as it is.
        if (CommitType(view->GetComboBoxSelected(node))) {
            // The nodes are rebuilt before the change is signalled, so the pane already fits the
            // new type when the filter runs.
            OnType();
            OnFilterChange();
        }
        return 1;
    }
    if (node == m_hFirst || node == m_hSecond) {
        // The commit methods tell entry 0 from the rest and nothing more, so a picked year and a
        // typed one both become 1 and are read from the text.
        const int entry = view->GetComboBoxSelected(node) == 0 ? 0 : 1;
        const QString text = view->GetComboBoxText(node);
        const Commit done = node == m_hFirst ? CommitFirst(entry, text) : CommitSecond(entry, text);
        if (done == Commit::BadDate) {
            VFilterMessage(VDateMessage(VDateShort()));
            return 0;
        }
        if (done == Commit::BadYear) {
            VFilterMessage(VFilterString(15397));
            return 0;
        }
        // The node shows what was read, written back in the pattern.
        const QDateTime &date = node == m_hFirst ? data->m_dtFrom : data->m_dtTo;
        // After a successful commit an invalid date means the no-value entry was chosen, and the
        // node is left as it is.
        if (date.isValid()) {
            // The second node always shows a full date; the bare year is for the first node of the
            // year type.
            const bool year = node == m_hFirst && data->m_nType == VFilterDateRangeData::Year;
            view->SetComboBoxText(node, year ? QString::number(date.date().year()) : VFilterDateText(date));
        }
    }
    // Reached after an accepted date and also for any node other than the three known here, so
    // such an edit applies the filter too.
    view->SetCheck(GetRootItem(), 1);
    data->m_bApplied = 1;
    OnFilterChange();
    SetTreeItemColor();
    return 1;
}

int VFilterDateRange::OnButtonChanged(VFilterNode node)
{
    return VFilterSingleButton(*this, node, GetFilterData()->m_bApplied);
}
