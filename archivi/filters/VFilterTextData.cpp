/*
 * Decides whether a row's text matches by handing it to the search object, and streams the
 * criteria. The column overloads load the value and pass it on to the text or RTF overload, where
 * Takes is asked before any search is made.
 */
#include "VFilterTextData.h"
#include "VdbLongBinaryColumn.h"
#include "VdbTextColumn.h"
#include "VFilterStream_p.h"

VFilterTextData::VFilterTextData() = default;
VFilterTextData::~VFilterTextData() = default;

void VFilterTextData::Reset()
{
    m_bApplied = 0;
    m_search.Reset();
}

int VFilterTextData::IsApplied() const
{
    return m_bApplied;
}

int VFilterTextData::Select(int &match, const QString &text, int noTerms) const
{
    if (!Takes(match))
        return 0;
    match = m_search.Find(text, noTerms);
    return 1;
}

int VFilterTextData::Select(int &match, const QString &text) const
{
    if (!Takes(match))
        return 0;
    match = m_search.Find(text);
    return 1;
}

int VFilterTextData::Select(int &match, const QByteArray &rtf) const
{
    if (!Takes(match))
        return 0;
    match = m_search.Find(rtf);
    return 1;
}

int VFilterTextData::Select(int &match, VdbTextColumn &column) const
{
    column.Load(1);
    return Select(match, column.GetValue(), column.IsNull() ? 1 : 0);
}

int VFilterTextData::Select(int &match, VdbLongBinaryColumn &column) const
{
    column.Load(1);
    return Select(match, column.GetValue());
}

VArchive &operator<<(VArchive &ar, const VFilterTextData &data)
{
    ar << quint8(11);
    ar << qint32(data.IsApplied());
    // The search goes out only when applied, so a text typed but not applied is not kept by the
    // stream.
    if (data.IsApplied())
        ar << data.GetSearch();
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterTextData &data)
{
    const quint8 version = VFilterGet<quint8>(ar);
    // Reading into a local object keeps the caller's criteria intact if a read throws. When the
    // stream says not applied, the assignment at the end also clears the text and case flag.
    VFilterTextData read;
    read.SetApplied(VFilterGet<qint32>(ar));
    if (read.IsApplied()) {
        if (version < 11) {
            // Older streams hold the case flag and the text without a version.
            read.SetCase(VFilterGet<qint32>(ar));
            read.SetText(ar.ReadString());
        } else {
            ar >> read.GetSearch();
        }
    }
    data = read;
    return ar;
}
