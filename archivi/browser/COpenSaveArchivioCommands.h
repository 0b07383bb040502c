#pragma once
#include "dedezov_export.h"
#include "COpenSaveArchivio.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class VDataObject;
class VDataSource;

// The commands the archive browser offers on its rows: cut, copy and paste
// through the archive clipboard (format "VarnelCorpArchivi"), delete to the
// recycle bin, rename, new folder and job, properties, the newest name and
// the next number. Installed into the page with COpenSaveArchivio::SetCommands
// (Install); the window asks it through the page's OnCmdMsg.
//
// The clipboard record: the database reference, cut (int32), the source
// folder (int32), the count (int32) and that many ids (int32). A record
// from outside is read whole or refused whole. A paste from another
// database opens that database for reading only; a copy into the page's
// database is all or nothing (VArchiviCopy).
class DEDEZOV_EXPORT COpenSaveArchivioCommands : public COpenSaveArchivio::Commands {
public:
    enum Command {
        cmdCut = 57635,
        cmdCopy = 57634,
        cmdPaste = 57637,
        cmdDelete = 49104,
        cmdRename = 8111,
        cmdNew = 8116,
        cmdProperties = 8112,
        cmdRefresh = 49130,
        cmdNewFolder = 32778,
        cmdNewJob = 32779,
        cmdNewest = 32774,
        cmdNextNumber = 32775,
    };

    // The archive clipboard's content.
    struct Clip {
        QString database; // connection text of the reference
        bool cut = false;
        long sourceFolder = 0;
        QList<long> ids;
    };

    // The catalogue a paste copies from: the target itself when the record
    // names the target's database, else the named database opened for
    // reading only with its live rows (throws VException when it cannot).
    class ClipSource {
    public:
        ClipSource(const QString &database, VArchiviTable &target);
        ~ClipSource();
        ClipSource(const ClipSource &) = delete;
        ClipSource &operator=(const ClipSource &) = delete;
        VArchiviTable &Table() { return *m_source; }

    private:
        std::unique_ptr<VdbDatabase> m_other;
        std::unique_ptr<VArchiviTable> m_opened;
        VArchiviTable *m_source;
    };

    // The one instance, installed into the page (and as the cut marks'
    // source) on the first call.
    static COpenSaveArchivioCommands &Install();

    bool OnCmdMsg(COpenSaveArchivio &page, int id, VCmdUI *update) override;

    // --- clipboard ---
    // Puts the selected rows on the clipboard; a cut marks them.
    void CopyToClipboard(COpenSaveArchivio &page, int cut);
    // Writes the record (clip.database is not used: the database's own
    // reference is written) and closes it under the format; CloseData's
    // answer.
    static int WriteClip(VDataSource &source, VdbDatabase &database, const Clip &clip);
    // Reads the record: false (and clip untouched) when there is none or it
    // is damaged.
    static bool ReadClip(VDataObject &data, Clip &clip);
    static bool ReadClipboard(Clip &clip);
    // Whether the context menu offers paste in the page's current folder.
    bool CanPaste(COpenSaveArchivio &page) const;
    void Paste(COpenSaveArchivio &page);
    void MoveHere(COpenSaveArchivio &page, const Clip &clip);
    void CopyHere(COpenSaveArchivio &page, const Clip &clip);
    // A row of the moved row's name and type in the current folder: asks.
    // 6 go on (conflicting set to the row to replace, or 0), 7 skip, 2 stop.
    int PasteConflict(COpenSaveArchivio &page, long id, long *conflicting);
    // The ids the clipboard cuts out of this database.
    QList<long> CutIds(VdbDatabase *database) const;

    // --- rows ---
    // Asks, then moves the selected rows to the recycle bin.
    void DeleteToRecycleBin(COpenSaveArchivio &page);
    enum RenameResult { RenameDone, RenameRetry, RenameKept };
    // The end of a label edit: RenameRetry restarts the edit.
    RenameResult Rename(COpenSaveArchivio &page, long id, const QString &text);
    // A new folder in the current folder; its id (0 when refused).
    long NewFolder(COpenSaveArchivio &page);
    // A new job through the new-archive sheet; entered when made.
    long NewJob(COpenSaveArchivio &page);
    // Into the page's name: the newest archive's name of the current type,
    // and the next free number.
    void SelectNewest(COpenSaveArchivio &page);
    void SetNextNumberName(COpenSaveArchivio &page);
    // Rows dragged out of the recycle bin of `database` (a connection text)
    // come back into the current folder; nothing from another database.
    // Stops at the first row refused (a row of that name and type is there).
    bool RestoreFromRecycled(COpenSaveArchivio &page, const QString &database, const QList<long> &ids);

    // The properties of the first selected row (or the current folder);
    // true when they were changed.
    bool Properties(COpenSaveArchivio &page);
    // The properties sheet (installed by the windows): true when saved.
    using PropertyRunner = std::function<bool(COpenSaveArchivio &, VdbDatabase *, long)>;
    static void SetPropertyRunner(PropertyRunner runner);

private:
    long CopyOne(COpenSaveArchivio &page, VArchiviTable &source, long id, VArchiviCopyMap &map, bool cutFromOther);
    bool InsideCut(COpenSaveArchivio &page, const Clip &clip) const;
};
