#pragma once
// What the number range criteria (doubles and whole numbers) share: the test
// of a value, the criteria stream, a bound committed in the pane and the
// tooltip. Each criteria class keeps its own fields; VFilterRangeOf<Data>
// names them and the operations on their value type.
#include "VFilterFormats_p.h"
#include "VFilterItem.h"
#include "VFilterNumberLongRangeData.h"
#include "VFilterNumberRangeData.h"
#include "VFilterStream_p.h"
#include "VFilterStrings_p.h"
#include "VFilterNodes_p.h"
#include "VNumber.h"

#include <QString>

template <typename Data>
struct VFilterRangeOf;

template <>
struct VFilterRangeOf<VFilterNumberRangeData> {
    using Value = double;
    template <typename D> static auto &From(D &d) { return d.m_dFrom; }
    template <typename D> static auto &To(D &d) { return d.m_dTo; }
    static bool Equal(double a, double b) { return VFilterNumberEqual(a, b); }
    static bool Parse(const QString &text, double &value) { return VFilterParseNumber(text, value); }
    static QString Text(double value) { return VFilterNumberText(value); }
    static void Write(VArchive &ar, double value) { ar << double(value); }
    static double Read(VArchive &ar) { return VFilterGet<double>(ar); }
    static QString Message() { return VNumberMessage(VFilterNumberFormat()); }
};

template <>
struct VFilterRangeOf<VFilterNumberLongRangeData> {
    using Value = qint32;
    template <typename D> static auto &From(D &d) { return d.m_nFrom; }
    template <typename D> static auto &To(D &d) { return d.m_nTo; }
    static bool Equal(qint32 a, qint32 b) { return a == b; }
    static bool Parse(const QString &text, qint32 &value) { return VFilterParseLong(text, value); }
    static QString Text(qint32 value) { return QString::number(value); }
    static void Write(VArchive &ar, qint32 value) { ar << qint32(value); }
    static qint32 Read(VArchive &ar) { return VFilterGet<qint32>(ar); }
    static QString Message() { return VNumberMessage(); }
};

// 1 when the value matches: one value (range 0) or a range whose ends may be
// open (range 1); with no bound, only the no-value choice matches.
template <typename Data>
int VFilterRangeTest(const Data &data, typename VFilterRangeOf<Data>::Value value, int null)
{
    using Of = VFilterRangeOf<Data>;
    const Data &d = data;
    const auto from = Of::From(d);
    const auto to = Of::To(d);
    if (data.m_bFromAbsent && (!data.m_bRange || data.m_bToAbsent))
        return null ? 1 : 0;
    if (null)
        return 0;
    if (!data.m_bRange)
        return Of::Equal(value, from) ? 1 : 0;
    if (!data.m_bFromAbsent && !data.m_bToAbsent) {
        const auto lo = from <= to ? from : to; // bounds may come in reverse order
        const auto hi = from <= to ? to : from;
        return lo <= value && value <= hi ? 1 : 0;
    }
    if (!data.m_bFromAbsent)
        return value >= from ? 1 : 0;
    return value <= to ? 1 : 0;
}

template <typename Data>
void VFilterRangeWrite(VArchive &ar, const Data &data)
{
    using Of = VFilterRangeOf<Data>;
    const Data &d = data;
    ar << quint8(10);
    ar << qint32(data.m_bApplied);
    if (data.m_bApplied) {
        ar << qint32(data.m_bRange);
        ar << qint32(data.m_bFromAbsent);
        if (!data.m_bFromAbsent)
            Of::Write(ar, Of::From(d));
        ar << qint32(data.m_bToAbsent);
        if (!data.m_bToAbsent)
            Of::Write(ar, Of::To(d));
    }
}

// A reader that meets the end of the stream throws and leaves the criteria
// as they were; the range choice stays when the stream holds no criteria.
template <typename Data>
void VFilterRangeRead(VArchive &ar, Data &data)
{
    using Of = VFilterRangeOf<Data>;
    VFilterGet<quint8>(ar);
    Data read;
    read.m_bRange = data.m_bRange;
    read.m_bApplied = VFilterGet<qint32>(ar);
    if (read.m_bApplied) {
        read.m_bRange = VFilterGet<qint32>(ar);
        read.m_bFromAbsent = VFilterGet<qint32>(ar);
        if (!read.m_bFromAbsent)
            Of::From(read) = Of::Read(ar);
        read.m_bToAbsent = VFilterGet<qint32>(ar);
        if (!read.m_bToAbsent)
            Of::To(read) = Of::Read(ar);
    }
    data = read;
}

// A bound committed in the pane: entry 0 leaves it open, any other entry the
// typed text. A text that is no number changes nothing and gives false.
template <typename Data>
bool VFilterRangeCommit(Data &data, bool lower, int entry, const QString &text)
{
    using Of = VFilterRangeOf<Data>;
    typename Of::Value value = 0;
    if (entry != 0 && !Of::Parse(text, value))
        return false; // the criteria keep what the user last confirmed
    (lower ? data.m_bFromAbsent : data.m_bToAbsent) = entry == 0 ? 1 : 0;
    (lower ? Of::From(data) : Of::To(data)) = value;
    data.m_bApplied = 1;
    return true;
}

// The chosen value as the tooltip shows it, after the item's title.
template <typename Data>
QString VFilterRangeTooltip(const Data &data)
{
    using Of = VFilterRangeOf<Data>;
    const Data &d = data;
    const bool from = !data.m_bFromAbsent;
    const bool to = data.m_bRange && !data.m_bToAbsent;
    if (!from && !to)
        return VFilterItem::s_lpszNull();
    if (!data.m_bRange)
        return Of::Text(Of::From(d));
    if (!from)
        return VFilterString(15400) + Of::Text(Of::To(d));
    if (!to)
        return VFilterString(15402) + Of::Text(Of::From(d));
    return VFilterString(15401) + Of::Text(Of::From(d)) + VFilterString(15403) + Of::Text(Of::To(d));
}

// Pane nodes of the range items: under the top node the range box, the
// from combo and, in range mode, the to combo; each combo offers the
// no-value entry. The items keep the three nodes.
struct VFilterRangeNodes {
    VFilterNode &range;
    VFilterNode &from;
    VFilterNode &to;
};

// Shows the bounds: the from combo (labelled for one value or a range) and
// the to combo only in range mode.
template <typename Data>
void VFilterRangeShow(VFilterItem &item, const Data &data, VFilterRangeNodes nodes)
{
    using Of = VFilterRangeOf<Data>;
    VFilterItemHost *view = item.GetView();
    const VFilterNode top = item.GetRootItem();
    if (!view || !top)
        return;
    auto bound = [&](VFilterNode &node, const QString &label, bool absent, typename Of::Value value) {
        if (!node) {
            node = view->InsertItemComboBox(label, top, 0, -1);
            view->SetComboBoxStrings(node, VFilterItem::s_lpszNull());
        } else {
            view->SetItemText(node, label);
        }
        if (absent)
            view->SetComboBoxSelect(node, 0);
        else
            view->SetComboBoxText(node, Of::Text(value));
    };
    bound(nodes.from, VFilterString(data.m_bRange ? 15415 : 15414), data.m_bFromAbsent, Of::From(data));
    if (data.m_bRange) {
        bound(nodes.to, VFilterString(15396), data.m_bToAbsent, Of::To(data));
    } else if (nodes.to) {
        view->DeleteItem(nodes.to);
        nodes.to = 0;
    }
    item.SetTreeItemColor();
}

template <typename Data>
void VFilterRangeCreate(VFilterItem &item, const Data &data, VFilterRangeNodes nodes)
{
    nodes.range = nodes.from = nodes.to = 0;
    if (VFilterItemHost *view = item.GetView())
        nodes.range = view->InsertItemCheckBox(VFilterString(15413), item.GetRootItem(), data.m_bRange, 0, -1);
    item.LoadData();
}

template <typename Data>
void VFilterRangeLoad(VFilterItem &item, const Data &data, VFilterRangeNodes nodes)
{
    VFilterItemHost *view = item.GetView();
    if (!view || !item.GetRootItem())
        return;
    view->SetCheck(item.GetRootItem(), data.m_bApplied ? 1 : 0);
    view->SetCheck(nodes.range, data.m_bRange ? 1 : 0);
    VFilterRangeShow(item, data, nodes);
}

// A bound committed in a combo: a text that is no number shows the number
// message and is refused; otherwise the filter is applied.
template <typename Data>
int VFilterRangeEdit(VFilterItem &item, Data &data, VFilterNode node, VFilterRangeNodes nodes)
{
    VFilterItemHost *view = item.GetView();
    if (view && node && (node == nodes.from || node == nodes.to)) {
        const int entry = view->GetComboBoxSelected(node);
        if (!VFilterRangeCommit(data, node == nodes.from, entry == 0 ? 0 : 1, view->GetComboBoxText(node))) {
            VFilterMessage(VFilterRangeOf<Data>::Message());
            return 0;
        }
        view->SetCheck(item.GetRootItem(), 1);
    }
    item.OnFilterChange();
    item.SetTreeItemColor();
    return 1;
}

template <typename Data>
int VFilterRangeButton(VFilterItem &item, Data &data, VFilterNode node, VFilterRangeNodes nodes)
{
    VFilterItemHost *view = item.GetView();
    if (!view)
        return 1;
    if (node && node == nodes.range) {
        data.m_bRange = view->GetCheck(node);
        VFilterRangeShow(item, data, nodes);
        if (!data.m_bApplied)
            return 1; // nothing narrows the rows yet
    } else if (node == item.GetRootItem()) {
        data.m_bApplied = view->GetCheck(node);
    }
    item.OnFilterChange();
    item.SetTreeItemColor();
    return 1;
}
