/*
 * Keeps a list of lines grouped by kind and brings each one into the destination catalogue. Run
 * chooses between two paths: archives of another database go through CopyArchives, while files go
 * one by one through ImportFile, which picks the target folder, settles the name, creates the row
 * and fills it. The destination and the source settings must be in place before the list is filled
 * and run. One catalogue table is shared by all steps of a run, and the clash mode travels from
 * file to file. Failures of single files are collected and shown together at the end.
 */
#include "VArchiviImportRiepModel.h"

#include "VArchivi.h"
#include "VArchiviCheckNode.h"
#include "VArchiviCopy.h"
#include "VArchiviCopyMap.h"
#include "VArchiviCreate.h"
#include "VArchiviNames.h"
#include "VArchiviOpen.h"
#include "VArchiviPermission.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

using Item = VArchiviTable::Item_t;

enum : int {
    msgNoCreateRight = 15127,
    msgNotImported = 17301,
    msgDatabaseFailed = 17315,
};

// The database's own words for a failure, without the statement it ran; a
// server gone or out of reach in the program's words (the log has the
// library's).
QString databaseReason(const VdbException &e)
{
    // Without engine text there is nothing to put into other words, so the exception's own message
    // is used.
    const QString engine = e.engineText().trimmed();
    return engine.isEmpty() ? e.message() : VdbException::ServerReason(engine);
}

// The chain of groups searched for a first line of a kind (nearest first).
QList<int> groupChain(int group)
{
    static const QList<int> order = {5, 4, 3, 2, 1, 6, 0};
    if (group == 250)
        return order;
    // The groups after the given one are returned: 3 gives 2, 1, 6, 0, and 6 gives only 0. An
    // unlisted group gives an empty list.
    const qsizetype at = order.indexOf(group);
    return at < 0 ? QList<int>() : order.mid(at + 1);
}

// Closes and deletes an archive object at the end of a scope.
struct Closing {
    void operator()(VArchivi *archive) const
    {
        // A unique_ptr does not call its deleter for null, so the archive needs no test here.
        archive->Close();
        delete archive;
    }
};

bool plainName(const QString &name)
{
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

// Null stands for the top of the catalogue in the lookups that take the result as parent.
Item *folderItem(VArchiviTable &catalogue, long folder)
{
    return folder > 0 ? catalogue.Get(folder) : nullptr;
}

// A row whose import failed goes again, from the database and from the
// catalogue's rows in memory.
void forgetRow(VArchiviTable &catalogue, long id)
{
    // A failed deletion is swallowed: the file is counted as failed either way, and the run has to
    // reach the next one.
    try {
        catalogue.Delete(id, 0);
    } catch (const VException &) {
    }
}

} // namespace

int VArchiviImportRiepModel::FileKind(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return -1;
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        if (suffix.compare(kind->GetExtensionIO(), Qt::CaseInsensitive) == 0)
            return kind->GetType();
    return -1;
}

void VArchiviImportRiepModel::AddListItem(const QString &text, int image, int group)
{
    Line line{text, image, group};
    auto lastOf = [this](int g) {
        for (qsizetype i = m_lines.size() - 1; i >= 0; --i)
            if (m_lines.at(i).group == g)
                return i;
        return qsizetype(-1);
    };
    // A line goes after the last of its own group, else after the last of the nearest group in its
    // chain. With groups 2 and 5 listed, a first 3 finds 2 at index 0 and is inserted at 1, giving
    // 2, 3, 5. When nothing matches, the index stays -1 and the line goes to the top; that is also
    // where the first line of group 0 or of an unlisted group lands.
    qsizetype at = lastOf(group);
    if (at < 0 && (group == 250 || (group >= 1 && group <= 6)))
        for (int g : groupChain(group))
            if ((at = lastOf(g)) >= 0)
                break;
    m_lines.insert(at + 1, line);
}

void VArchiviImportRiepModel::SetFiles(const QStringList &files)
{
    m_lines.clear();
    for (const QString &file : files) {
        const int type = FileKind(file);
        VArchiviCreate *kind = type < 0 ? nullptr : VArchiviCreate::Find(type);
        // The kind is asked about m_pDest, so the destination has to be set before the list is
        // filled. Files of an unknown or unsupported kind drop out without a message.
        if (kind && kind->IsSupported(m_pDest))
            AddListItem(file, VArchiviRowImage(type, type == 250), type);
    }
}

void VArchiviImportRiepModel::SetArchives(const QStringList &paths, const QList<int> &types)
{
    m_lines.clear();
    // The two lists run in parallel; entries beyond the shorter one are ignored.
    for (qsizetype i = 0; i < paths.size() && i < types.size(); ++i) {
        // Folders and jobs are copied with what they hold, whether or not a
        // kind of their own is registered.
        VArchiviCreate *kind = VArchiviCreate::Find(types.at(i));
        if (types.at(i) == 250 || (kind && kind->IsSupported(m_pDest)))
            AddListItem(paths.at(i), VArchiviRowImage(types.at(i), types.at(i) == 250), types.at(i));
    }
}

// Drops leading levels until the rest fits, then puts an ellipsis in front. "C:\data\job\file.arc"
// at width 18 loses "C:\" and "data\", and the 12 characters left become "\...\job\file.arc", 17
// long. At width 16 the same rest is returned bare, because the ellipsis would make it too long.
// The last level is never cut, so the result can exceed the width.
QString VArchiviImportRiepModel::ShortenPath(const QString &text, int width)
{
    if (text.size() <= width)
        return text;
    const QString sep = text.contains(QLatin1Char('\\')) ? QStringLiteral("\\") : QStringLiteral("/");
    QString last = text.mid(text.lastIndexOf(sep) + 1);
    if (!last.contains(QLatin1Char('.')))
        last.clear();
    if (last.size() >= width)
        return last;
    QString rest = text;
    while (rest.size() + 4 > width && rest.contains(sep))
        rest = rest.mid(rest.indexOf(sep) + 1);
    const QString shown = sep + QStringLiteral("...") + sep + rest;
    return shown.size() <= width ? shown : rest;
}

QString VArchiviImportRiepModel::RelativeFolder(const QString &filePath) const
{
    if (m_strSourceFolder.isEmpty())
        return QString();
    // For source folder "/x", the file "/x/a/b/f.e" gives "a/b", and a file directly in "/x" gives
    // ".".
    const QString relative = QDir(m_strSourceFolder).relativeFilePath(QFileInfo(filePath).absolutePath());
    // A file outside the source folder gets no folders of its own.
    if (relative == QLatin1String(".") || relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return QString();
    return relative;
}

// Walks down from m_lFolder, entering folders that exist and creating those that do not, and
// returns the id of the deepest. An empty path returns the starting folder, 0 for the top. A
// folder that cannot be made throws, which ends the whole run, since ImportFile does not catch it.
long VArchiviImportRiepModel::CreateFolderChain(VArchiviTable &catalogue, const QString &relative)
{
    long current = m_lFolder > 0 ? m_lFolder : 0;
    // Both separators are accepted, because the path may come from the file system or from a
    // catalogue.
    const QStringList parts = QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (!plainName(part))
            continue;
        if (Item *found = catalogue.Find(part, folderItem(catalogue, current), VArchiviTable::typeFolder)) {
            current = found->GetId();
            continue;
        }
        const long made = VArchiviCreateFolder(&catalogue, current, part);
        if (!made)
            V_THROW(VException, VArchiviLoadString(17302) + part);
        current = made;
    }
    return current;
}

// Returns 0 to go on and 1 to leave the file out, but an unregistered kind returns 0 with
// modeSkip, so the caller must look at both the result and the mode. On success the name may have
// been replaced by a free one.
int VArchiviImportRiepModel::ResolveNameConflict(int &mode, QString &name, int type, long folder, VArchiviTable &catalogue)
{
    if (!VArchiviCreate::Find(type)) {
        mode = modeSkip;
        return 0;
    }
    try {
        Item *parent = folderItem(catalogue, folder);
        if (!catalogue.Find(name, parent, type))
            return 0;
        if (mode != modeRenameAll) {
            // Without a dialog callback a clash counts as cancelled. Cancel, like an answer not
            // listed here, stops the run.
            const int answer = m_askConflict ? m_askConflict(name, type) : answerCancel;
            mode = answer == answerRename ? modeRename : answer == answerRenameAll ? modeRenameAll : answer == answerSkip ? modeSkip : modeStop;
        }
        if (mode == modeSkip || mode == modeStop)
            return 1;
        name = CopyNameText(name, CopyName(&catalogue, name, parent, type));
        return 0;
    } catch (const VException &e) {
        e.ReportError();
        // The mode is not turned into a stop here, so an error in the lookup costs this file only.
        return 1;
    }
}

int VArchiviImportRiepModel::CreateRow(VArchiviTable &catalogue, const QString &name, int type, long folder, long &newId)
{
    VdbDatabase *db = catalogue.GetDatabase();
    // A folder that is not in the catalogue falls back to the top, and the permission is then
    // asked for that place.
    const long parent = folder > 0 && catalogue.Get(folder) ? folder : 0;
    if (!VArchiviPermission(db, type, 2, parent, 0)) {
        VPrompt::Current().MessageBox(VArchiviLoadString(msgNoCreateRight) + name + QLatin1Char('\''), VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    try {
        catalogue.AddNewLast(parent);
        catalogue.m_IdParent = parent;
        catalogue.m_Name = name;
        catalogue.m_Type = type;
        catalogue.m_Creation = QDateTime::currentDateTime();
        catalogue.m_Lavoro = type == 250;
        newId = catalogue.Update();
        // On a server the owner is written by a separate statement, which needs the id that Update
        // has just given.
        if (db->IsServer())
            db->Update(db->GetUser(), QStringLiteral("[Owner]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(newId)});
        return 1;
    } catch (const VException &e) {
        // An insertion left open by the exception is cancelled, so that the table can start a row
        // for the next file.
        if (catalogue.IsEditing())
            catalogue.CancelUpdate();
        e.ReportError();
        return 0;
    }
}

void VArchiviImportRiepModel::MarkBancaDati(long id)
{
    if (m_bBank1)
        m_pDest->Execute(QStringLiteral("UPDATE [Dedezov] SET [BancaDati]=? WHERE [Id]=?"), {true, qlonglong(id)});
}

bool VArchiviImportRiepModel::ImportIntoRow(VArchiviTable &catalogue, const QString &path, long id, int type, QString &reason)
{
    bool ok = false;
    try {
        VArchiviCreate *kind = VArchiviCreate::Find(type);
        if (kind && kind->IsSupported(m_pDest)) {
            // The archive is closed at the end of this block, or while an exception unwinds, and
            // so before its row is marked or deleted below.
            std::unique_ptr<VArchivi, Closing> archive(kind->Create());
            if (archive && archive->Open(m_pDest, id, 1))
                ok = archive->Import(path, nullptr, 0, nullptr) != 0;
        }
        MarkBancaDati(id);
    } catch (const VdbException &e) {
        // The file is not to blame: the summary says what the database said.
        reason = databaseReason(e);
        ok = false;
    } catch (const VException &e) {
        // The reason stays empty here, which is how ReportFailed later tells a damaged file from
        // one the database refused.
        e.ReportError();
        ok = false;
    }
    if (!ok)
        forgetRow(catalogue, id);
    return ok;
}

// Returns 1 when an archive was made. A 0 with `failed` unset means that the file was skipped,
// stopped or refused before it had a row; `failed` is set only when reading the data or committing
// went wrong.
int VArchiviImportRiepModel::ImportFile(int &mode, const QString &path, long folder, VArchiviTable &catalogue, bool &failed)
{
    failed = false;
    const int type = FileKind(path);
    if (type < 0)
        return 0;
    // A name is one catalogue level.
    QString name = QFileInfo(path).completeBaseName().replace(QLatin1Char('\\'), QLatin1Char('_'));
    // A file named just ".arc" has an empty base name and is stored as "_".
    if (!plainName(name))
        name = QStringLiteral("_");
    long target = folder;
    // The folders come before the clash check, because the name has to be free in the final
    // folder. They stay even if the file is then skipped.
    if (m_bRecreate)
        target = CreateFolderChain(catalogue, RelativeFolder(path));
    // The answer is taken in a copy, since only "stop" and "rename all" may bind the files that
    // follow. A plain rename or skip leaves the caller's mode at modeAsk, and the next clash asks
    // again.
    int local = mode;
    const int clash = ResolveNameConflict(local, name, type, target, catalogue);
    if (local == modeStop) {
        mode = modeStop;
        return 0;
    }
    if (local == modeRenameAll)
        mode = modeRenameAll;
    if (local == modeSkip || clash != 0)
        return 0;
    // The row and the archive's data are kept together or not at all: a
    // program stopped while the data come in (killed, power lost) must not
    // leave an empty archive in the catalogue. The question above is asked
    // before, so that no dialog waits with the database locked.
    VdbTransaction trans(catalogue.GetDatabase());
    long id = 0;
    if (!CreateRow(catalogue, name, type, target, id))
        return 0;
    m_reason.clear();
    bool ok = ImportIntoRow(catalogue, path, id, type, m_reason);
    if (ok) {
        // The import is not a success until the commit is. If that fails, the row is still in the
        // catalogue's memory and has to be taken out here; ImportIntoRow has already done so for
        // its own failures.
        try {
            trans.CommitTrans();
        } catch (const VdbException &e) {
            m_reason = databaseReason(e);
            forgetRow(catalogue, id);
            ok = false;
        }
    }
    failed = !ok;
    return ok ? 1 : 0;
}

int VArchiviImportRiepModel::Run(VProgress *progress)
{
    // Results of an earlier run are dropped, but the list of lines is kept.
    m_imported.clear();
    m_failed.clear();
    m_reasons.clear();
    if (!m_pDest || m_lines.isEmpty())
        return 0;
    if (progress) {
        progress->SetRange(0, m_lines.size());
        progress->SetPos(0);
    }
    int made = 0;
    try {
        VArchiviTable catalogue(m_pDest);
        catalogue.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        // The registry of subjects that imported archives may name; a
        // destination without that kind has none to open.
        std::unique_ptr<VArchivi, Closing> anagrafica;
        if (VArchiviCreate::Find(8)) {
            // If the kind is registered but its archive does not open, the run ends before the
            // first line is touched.
            anagrafica.reset(VArchiviOpenUnique(m_pDest, 1, QStringLiteral("Anagrafica"), 8));
            if (!anagrafica)
                return 0;
        }
        if (m_nKind == kindBanche || m_nKind == kindTutti) {
            made = CopyArchives(catalogue, progress);
            anagrafica.reset();
            return made;
        }
        // Declared outside the loop so that "rename all" and "stop" outlast the file they were
        // answered for.
        int mode = modeAsk;
        for (int i = 0; i < m_lines.size() && mode != modeStop; ++i) {
            const Line &line = m_lines.at(i);
            if (progress)
                progress->StepIt();
            if (m_onStep)
                m_onStep(i, line.text);
            bool failed = false;
            if (ImportFile(mode, line.text, m_lFolder, catalogue, failed)) {
                ++made;
                m_imported.append(line.text);
            } else if (failed) {
                // The native form of the path is also the key in m_reasons, so DatabaseReason must
                // be asked with the text from Failed(), not with the line's text.
                m_failed.append(QDir::toNativeSeparators(line.text));
                if (!m_reason.isEmpty())
                    m_reasons.insert(m_failed.last(), m_reason);
            }
        }
    } catch (const VException &e) {
        // An exception that gets here ends the loop, yet the failures collected so far are still
        // reported below.
        e.ReportError();
    }
    ReportFailed();
    return made;
}

void VArchiviImportRiepModel::ReportFailed() const
{
    QStringList damaged;
    QStringList refused;
    for (const QString &file : m_failed) {
        const QString reason = m_reasons.value(file);
        // No stored reason means that the file itself is at fault.
        if (reason.isEmpty())
            damaged << file;
        else
            refused << QStringLiteral("%1: %2").arg(file, reason);
    }
    QStringList parts;
    if (!damaged.isEmpty())
        parts << VArchiviLoadString(msgNotImported) + QLatin1Char('\n') + damaged.join(QLatin1Char('\n'));
    if (!refused.isEmpty())
        parts << VArchiviLoadString(msgDatabaseFailed) + QLatin1Char('\n') + refused.join(QLatin1Char('\n'));
    if (!parts.isEmpty())
        VPrompt::Current().MessageBox(parts.join(QStringLiteral("\n\n")), VPrompt::MB_ICONEXCLAMATION);
}

int VArchiviImportRiepModel::CopyArchives(VArchiviTable &catalogue, VProgress *progress)
{
    if (!m_pSource)
        return 0;
    VArchiviTable source(m_pSource);
    source.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
    VArchiviCopyMap map(1, &source, &catalogue);
    int made = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (progress)
            progress->StepIt();
        if (m_onStep)
            m_onStep(i, line.text);
        QString folder;
        // Only the folder part of the catalogue path is needed; the archive itself is found by its
        // id.
        VArchiviSplitPath(line.text, &folder, nullptr, nullptr);
        // m_lFolder may be -1, which is turned into 0 for the top.
        const long target = m_bRecreate ? CreateFolderChain(catalogue, folder) : (m_lFolder > 0 ? m_lFolder : 0);
        // The engine copies whole or not at all, and names a copy that meets
        // an archive of the same name "Copia di ...".
        const long newId = VArchiviCopy(&source, m_mapPathId.value(line.text), &catalogue, target, &map, 0, nullptr, nullptr);
        // Copies made before the failure stay and are counted. A path missing from m_mapPathId is
        // looked up as id 0.
        if (!newId)
            break;
        MarkBancaDati(newId);
        m_imported.append(line.text);
        ++made;
    }
    return made;
}
