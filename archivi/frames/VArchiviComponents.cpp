/*
 * Keeps an ordered set of component codes and moves it between memory, the database and export
 * streams. Loading reads the rows of an archive; a row 0 makes it collect the defaults instead, by
 * following the references between archive types through the installed type finder, and save them
 * when the database can be written. Saving replaces the archive's rows within one transaction. The
 * streams hold a version, the codes and a closing 0, so a reader needs no count. The type finder
 * is shared by all sets and must be installed before defaults are asked for.
 */
#include "VArchiviComponents.h"

#include "VArchive.h"

#include "VArchiviComponentSource.h"
#include "VDockingPaneFrameResources_p.h"

#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VdbTransaction.h"
#include "VException.h"

#include <QDataStream>
#include <QIODevice>

namespace {

VArchiviComponents::TypeFinder &typeFinder()
{
    // Built on first use, so a finder can be installed even while other static objects are still
    // being constructed.
    static VArchiviComponents::TypeFinder finder;
    return finder;
}

void CheckStream(QDataStream &stream, QIODevice::OpenModeFlag direction)
{
    QIODevice *device = stream.device();
    // The mode is tested as a bit, so a device open for both reading and writing passes in either
    // direction.
    if (!device || !(device->openMode() & direction))
        V_THROW(VException, direction == QIODevice::WriteOnly ? QStringLiteral("components stream not open for writing")
                                                              : QStringLiteral("components stream not open for reading"));
    // QDataStream is big-endian unless told otherwise. The setting stays on the caller's stream
    // afterwards.
    stream.setByteOrder(QDataStream::LittleEndian);
}

qint32 ReadCode(QDataStream &stream)
{
    qint32 value = 0;
    stream >> value;
    // A failed read leaves 0 in the value, which Import would take for the closing 0; without this
    // test a truncated stream would pass as complete.
    if (stream.status() != QDataStream::Ok)
        V_THROW(VException, QStringLiteral("components stream ends early"));
    return value;
}

// Message 15011 goes through the user-prompt service of the foundation,
// which this layer does not have yet: the failure is dropped.
void ReportLoadError(const VException &e)
{
    Q_UNUSED(e);
}

} // namespace

VArchiviComponents::VArchiviComponents() = default;

int VArchiviComponents::operator[](int index) const
{
    if (index < 0 || index >= m_codes.size())
        V_THROW(VException, QStringLiteral("component index %1 outside 0..%2").arg(index).arg(m_codes.size() - 1));
    return m_codes.at(index);
}

QString VArchiviComponents::GetName(int code)
{
    const int id = GetNameID(code);
    return id ? VDockingPaneFrameResources::LibraryString(id) : QString();
}

int VArchiviComponents::GetNameID(int code)
{
    if (!IsValidCode(code))
        return 0;
    // The strings of 56 and 57 stand in each other's place.
    if (code == 56)
        return 15049;
    if (code == 57)
        return 15048;
    // The strings follow the codes: 20 gives 15012 and 59 gives 15051. For 56 the sum would be
    // 15048, which belongs to 57, so both are handled above.
    return 15012 + (code - FirstComponent);
}

int VArchiviComponents::IsComponent(int code) const
{
    return m_codes.contains(code) ? 1 : 0;
}

void VArchiviComponents::Add(int code)
{
    if (!m_codes.contains(code))
        m_codes.append(code);
}

void VArchiviComponents::Remove(int code)
{
    m_codes.removeOne(code);
}

void VArchiviComponents::Change(int code)
{
    // removeOne tells whether the code was there, so one search serves both cases. A code switched
    // off and on again moves to the end of the order.
    if (!m_codes.removeOne(code))
        m_codes.append(code);
}

void VArchiviComponents::Copy(const VArchiviComponents &other)
{
    if (&other != this)
        m_codes = other.m_codes;
}

void VArchiviComponents::Load(VdbDatabase *database, long archiveId)
{
    // Returns before LoadRows empties the set, so without an archive or a database the present
    // codes stay.
    if (archiveId == 0 || !database)
        return;
    try {
        LoadRows(database, archiveId);
    } catch (const VException &e) {
        ReportLoadError(e);
    }
}

void VArchiviComponents::LoadRows(VdbDatabase *database, long archiveId)
{
    RemoveAll();
    VdbRecordsetBase rows(database);
    rows.Open(QStringLiteral("SELECT * FROM [ArchiviComponent] WHERE [IdArchivio]=?"), VdbRecordsetBase::openReadOnly,
              {qlonglong(archiveId)});
    for (; !rows.IsEOF(); rows.MoveNext()) {
        int value = 0;
        rows.GetFieldValue(QStringLiteral("Component"), value);
        // Only the low byte counts: a stored 276 is read as 20, and 256 as 0, which asks for the
        // defaults.
        const int code = quint8(value);
        if (code == 0) {
            // The defaults of the type, written back so that the row 0 gives
            // way to the actual codes (a read-only database works them out
            // again at every load).
            long type = NoType;
            database->Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                             {qlonglong(archiveId)});
            // Drops codes from rows that came before the 0. With rows 21, 0, 30 the 21 is
            // discarded here and the 30 is not read at all.
            RemoveAll();
            LoadAllComponent(FindType(int(type)));
            if (!database->IsReadOnly())
                Save(database, archiveId);
            return;
        }
        // Appended without the duplicate test of Add, so the set mirrors the rows as they are.
        if (IsValidCode(code))
            m_codes.append(code);
    }
}

void VArchiviComponents::Save(VdbDatabase *database, long archiveId) const
{
    if (!database)
        V_THROW(VException, QStringLiteral("components saved without a database"));
    // The delete and the inserts belong together: an exception on the way skips CommitTrans, so
    // the new rows are not committed. An empty set is saved as no rows, which loads as an empty
    // set and not as the defaults.
    VdbTransaction transaction(database);
    database->Delete(QStringLiteral("[ArchiviComponent]"), QStringLiteral("[IdArchivio]=?"), {qlonglong(archiveId)});
    for (int code : m_codes) {
        if (IsValidCode(code))
            database->Execute(QStringLiteral("INSERT INTO [ArchiviComponent] ([Component], [IdArchivio]) VALUES (?, ?)"),
                              {code, qlonglong(archiveId)});
    }
    transaction.CommitTrans();
}

int VArchiviComponents::Copy(VdbDatabase *destination, long destinationId, VdbDatabase *source, long sourceId)
{
    VArchiviComponents components;
    // Uses LoadRows, not Load, because Load swallows the exception and the destination would then
    // be overwritten with a partial set. A row 0 in the source is also replaced there by the
    // defaults if that database can be written. With no source the destination's rows are deleted.
    if (sourceId != 0 && source)
        components.LoadRows(source, sourceId);
    components.Save(destination, destinationId);
    return 1;
}

void VArchiviComponents::Export(QDataStream &stream) const
{
    CheckStream(stream, QIODevice::WriteOnly);
    // A set of 20 and 35 is written as 100, 20, 35, 0, which takes 16 bytes.
    stream << StreamVersion;
    for (int code : m_codes)
        stream << qint32(code);
    stream << qint32(0);
    if (stream.status() != QDataStream::Ok)
        V_THROW(VException, QStringLiteral("components stream could not be written"));
}

void VArchiviComponents::Import(QDataStream &stream, int replace)
{
    CheckStream(stream, QIODevice::ReadOnly);
    ReadCode(stream); // version
    // Emptied before the codes are read, so if the stream then ends early the set holds just the
    // codes read up to that point.
    if (replace)
        RemoveAll();
    for (qint32 code = ReadCode(stream); code != 0; code = ReadCode(stream)) {
        // No range test here: Save drops what lies outside 20 to 59.
        if (replace)
            Add(code);
    }
}

void VArchiviComponents::Export(VArchive &archive) const
{
    archive << StreamVersion;
    for (int code : m_codes)
        archive << qint32(code);
    archive << qint32(0);
}

void VArchiviComponents::Import(VArchive &archive, int replace)
{
    qint32 code = 0;
    archive >> code; // version
    if (replace)
        RemoveAll();
    // Reads up to the closing 0 even when nothing is replaced, so that the archive stands at the
    // data that follows. After 100, 20, 35, 0 the set is 20, 35, or unchanged if replace is 0.
    for (archive >> code; code != 0; archive >> code) {
        if (replace)
            Add(code);
    }
}

void VArchiviComponents::LoadAllComponent(const VArchiviComponentSource *type)
{
    // The visited types are remembered for this one call. The set is not emptied first: the
    // defaults are added to what it holds.
    QSet<int> visited;
    LoadAllComponent(type, visited);
}

void VArchiviComponents::LoadAllComponent(int typeCode)
{
    LoadAllComponent(FindType(typeCode));
}

void VArchiviComponents::LoadAllComponent(const VArchiviComponentSource *type, QSet<int> &visited)
{
    // A code that the finder does not know arrives here as null and adds nothing.
    if (!type)
        return;
    // Marked before the references are followed, or a cycle would not end: if A refers to B and B
    // back to A, the second A is skipped.
    visited.insert(type->GetType());
    type->GetSupportedComponents(*this);
    QList<long> references;
    type->ArchiveTypeReference(references);
    for (long code : references) {
        // A type met before (itself, or one further up a cycle of
        // references) has given its components already.
        if (visited.contains(int(code)))
            continue;
        LoadAllComponent(FindType(int(code)), visited);
    }
}

void VArchiviComponents::SetTypeFinder(TypeFinder finder)
{
    // Replaces the finder for all sets. An empty function is allowed and makes FindType return
    // null for every code.
    typeFinder() = std::move(finder);
}

const VArchiviComponentSource *VArchiviComponents::FindType(int typeCode)
{
    const TypeFinder &finder = typeFinder();
    return finder ? finder(typeCode) : nullptr;
}
