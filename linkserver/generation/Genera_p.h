#pragma once
// Small helpers the generations share.
#include "CQrzTextArchive.h"
#include "VdbColumn.h"
#include "VdbRecordset.h"

#include <QString>
#include <QVariant>

namespace Genera {

// Lengths of the plain description and of the code of the measurement
// module's rows and values.
constexpr int kDescrizioneView = 250;
constexpr int kCodice = 50;

// One line of a file for the add-in, with its CR LF.
inline void Riga(CQrzTextArchive &ar, const QString &text)
{
    ar.WriteString(text);
    ar.WriteString(u"\r\n");
}

// A column's value in any row of a recordset, without moving to it.
inline QVariant Buffered(const VdbRecordset &rs, VdbBookmark bm, const VdbColumn &column)
{
    QVariant v;
    rs.GetFieldBufferedValue(bm, rs.SetFieldBuffered(column), v);
    return v;
}

// The form in which texts compared without regard to case are kept as keys.
inline QString Folded(const QString &text)
{
    return text.toCaseFolded();
}

} // namespace Genera
