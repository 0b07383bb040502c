/*
 * Copies a chapter stream into memory row by row while checking it, so that the import meets a
 * stream already read to its end marker. Each row's fields are loaded into a scratch chapter to
 * compare them with the row's frame, then the original bytes are copied unchanged. What earlier
 * rows brought (ids, types, codes) is kept to judge the later ones.
 */
#include "VCapitoliStandardFileCheck.h"
#include "VCapitoliStandardTableUpgrade.h"

#include "VArchiviResource.h"

#include "VArchive.h"
#include "VArchiveException.h"

#include <QHash>
#include <QSet>

namespace {

constexpr int kMsgDamagedRow = 15998;
constexpr int kFirstMainType = 1;
constexpr int kLastMainType = 9;

[[noreturn]] void damaged(int row)
{
    throw VArchiveException(VArchiveException::BadFormat, VArchiviResource().LoadString(kMsgDamagedRow).arg(row));
}

} // namespace

bool VCapitoliStandardFileCheck::Read(VArchive &ar, const QString &sign, qint32 maxVersion, QByteArray &out, int *merged)
{
    out.clear();
    if (merged)
        *merged = 0;
    // Handed out only at the successful end; on a refusal or a damaged row the caller's count
    // stays 0.
    int merges = 0;
    VArchive copy(&out, VArchive::store);
    const QString read = ar.ReadString();
    // Copied before it is compared, so that a refused head is in out; with a wrong sign the
    // version is not even read.
    copy << read;
    if (read.compare(sign, Qt::CaseInsensitive) != 0)
        return false;
    qint32 version = 0;
    ar >> version;
    copy << version;
    if (version < 100 || version > maxVersion)
        return false;

    QHash<qint32, int> typeOf; // id in the file -> type
    QSet<int> mainTypes;
    QSet<QString> keys; // type and code of the chapters below the top, as the import meets them
    for (int row = 1;; ++row) {
        qint32 marker = 0;
        ar >> marker;
        if (marker == 0)
            break;
        qint32 id = 0;
        qint32 parent = 0;
        ar >> id >> parent;
        const quint32 size = ar.ReadSession();
        QByteArray fields = ar.ReadBytes(size);
        ar.EndSession();
        // The id is recorded at the end of the loop, so a row naming itself as parent fails as
        // well as one whose parent comes later.
        if (marker != 1 || id == 0 || typeOf.contains(id) || (parent != 0 && !typeOf.contains(parent)))
            damaged(row);
        VCapitoliStandardTableUpgrade chapter;
        try {
            VArchive in(&fields, VArchive::load);
            chapter.Load(unsigned(version), in, nullptr);
            // Bytes left over mean that the row's size and its content disagree.
            if (in.Position() != fields.size())
                damaged(row);
        } catch (const VException &) {
            // Fields the layer refuses (a NUL in the code, a code too long)
            // are damage too, told as such rather than as the layer's words.
            damaged(row);
        }
        const int type = chapter.GetTipo();
        const bool main = parent == 0;
        // A child must have its parent's type, so the range check on main chapters covers the
        // whole tree below them.
        if (chapter.GetFileId() != id
            || (main ? type < kFirstMainType || type > kLastMainType || mainTypes.contains(type) : typeOf.value(parent) != type))
            damaged(row);
        if (main) {
            mainTypes.insert(type);
        } else {
            // "A.1" and "a.1" of type 3 share one key: the second counts as a merge, and a third
            // would make two. The same code under another type is a different key.
            const QString key = QStringLiteral("%1|%2").arg(type).arg(chapter.GetCodice().toCaseFolded());
            if (keys.contains(key))
                ++merges;
            else
                keys.insert(key);
        }
        // Merged chapters are recorded too, since later rows may name them as parent.
        typeOf.insert(id, type);
        copy << qint32(1) << id << parent;
        copy.BeginSession();
        copy.Write(fields);
        copy.EndSession();
    }
    copy << qint32(0);
    if (merged)
        *merged = merges;
    return true;
}
