#pragma once
// The list pattern of the exchange file: each entry starts with the line "1";
// the first other line where a marker is expected ends the list and is
// consumed; writers end a list with "0".
#include "CQrzArchiveException.h"
#include "CQrzTextArchive.h"
#include "QrzText_p.h"
#include <QString>

namespace QrzBlock {

inline QString TruncatedIn(const char *what)
{
    return QStringLiteral("Fine del file dentro %1 / End of file inside %1").arg(QLatin1String(what));
}

// readEntry() reads the lines after one marker and returns false when the
// file ended inside the entry, which drops it and ends the list.
template<typename ReadEntry>
int ReadList(CQrzTextArchive &ar, const char *what, ReadEntry readEntry)
{
    if (!ar.IsLoading())
        return 1;
    try {
        QString line;
        while (ar.ReadString(line) && QrzText::IsEntryMark(line)) {
            if (!readEntry()) {
                ar.NoteStop(TruncatedIn(what));
                break;
            }
        }
        return 1;
    } catch (const CQrzArchiveException &) {
        return 0;
    }
}

// writeEntry(entry) writes the lines after the marker of one entry.
template<typename List, typename WriteEntry>
int WriteList(CQrzTextArchive &ar, const List &list, WriteEntry writeEntry)
{
    if (!ar.IsStoring())
        return 1;
    try {
        for (const auto &entry : list) {
            ar.WriteString(u"1\r\n");
            writeEntry(entry);
        }
        ar.WriteString(u"0\r\n");
        return 1;
    } catch (const CQrzArchiveException &) {
        return 0;
    }
}

inline void WriteLine(CQrzTextArchive &ar, const QString &text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

} // namespace QrzBlock
