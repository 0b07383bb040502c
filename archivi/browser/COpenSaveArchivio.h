#pragma once
#include "dedezov_export.h"
#include "VArchiviCopy.h"
#include "VArchiviTable.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class VArchivi;
class VCmdUI;
class VdbDatabase;

// The archive browser: the catalogue of one database folder by folder, in
// which the user walks the folders, filters by archive type, picks an
// archive or types a name, and which hands back the catalogue row chosen or
// created. Every open, save, select and create dialog of the library runs
// it; the window over it is COpenSaveArchivioDlg.
//
// This is the page's logic: what a list holds, where a key or a click
// leads and what a name confirms. The window calls it and shows its state.
class DEDEZOV_EXPORT COpenSaveArchivio {
public:
    enum Mode : unsigned { ModeOpen = 0, ModeSave = 1, ModeSelect = 2, ModeSelectCreate = 3 };
    // Images of the list: 2 database or every type, 3 + t kind t, 20 job, 21 folder.
    enum Image { ImageDatabase = 2, ImageType = 3, ImageLavoro = 20, ImageFolder = 21 };

    // One level of the path from the database (level 0) to the current folder.
    struct PrevItem {
        QString name;
        long id = 0;
        bool lavoro = false;
    };
    // One row of the list.
    struct Row {
        long id = 0;
        QString name;
        int type = 0;
        int image = 0;
        QString typeText;
        QDateTime creation;
        QString note; // one line
        QString tip;  // the note as lines, for the tool tip
        bool cut = false;
        bool IsFolder() const { return image >= ImageLavoro; }
    };
    // One entry of the type combo: 255 for every allowed type.
    struct TypeEntry {
        int type = 255;
        QString text;
        int image = ImageDatabase;
    };

    COpenSaveArchivio(unsigned mode, VdbDatabase *database, int unused = 0);
    virtual ~COpenSaveArchivio();
    COpenSaveArchivio(const COpenSaveArchivio &) = delete;
    COpenSaveArchivio &operator=(const COpenSaveArchivio &) = delete;

    // Results, valid after a name was accepted.
    long m_lResultId = 0;
    long m_lResultLavoro = 0;
    unsigned char m_nResultType = 255;
    QString m_strName; // preset by the caller; the accepted name afterwards
    QString m_strPath; // folders below the database, each followed by "\"

    // Caller's setup before DoModal.
    QList<int> m_aTypes; // empty: every registered kind the database supports
    bool m_bFolderLocked = false;
    bool m_bDatabaseButton = true;
    bool m_bNewAllowed = true;
    bool m_bSwitchCurrentDatabase = true;
    VdbDatabase *m_pDatabase;

    // Shared by every browser of the process and kept between them.
    static long s_lCurrentFolder;
    static unsigned char s_nCurrentType;
    static int s_nSortColumn;
    static bool s_bSortAscending;

    unsigned GetMode() const { return m_nMode; }
    VArchiviTable &Table() { return *m_table; }

    // Set by the new-archive sheet when the page is its wizard page: the
    // type chosen on the sheet's model page is the type of the new archive.
    bool m_bWizard = false;
    int m_nWizardType = -1;

    // --- start and list ---
    // Opens the catalogue, walks to the current folder and fills the list.
    void Init();
    // Requeries (or opens) the catalogue and rebuilds the path levels; a
    // current folder that no longer exists falls back to the root.
    void RebuildPath();
    void FillList();
    bool IsTableReady() const { return m_bTableReady; }
    // Why the catalogue could not be read (as the user reads it); empty
    // when it was.
    const QString &GetTableError() const { return m_strTableError; }
    // What the list says in its place when the catalogue could not be read:
    // whether the database did not answer (its server out of reach) or
    // answered with a failure (a refusal), then the reason. Empty when read.
    QString GetTableErrorText() const;
    // Reads the catalogue again after it could not be read; a failure again
    // is said in the list's place alone.
    void Retry();
    const QList<Row> &Rows() const { return m_rows; }
    const QList<PrevItem> &Levels() const { return m_levels; }
    bool CanUp() const { return m_levels.size() >= 2; }
    // The new button: the table ready, new allowed, the database writable
    // and the folder not locked.
    bool CanNew() const;
    // Whether the type combo is enabled.
    bool IsTypeComboEnabled() const;

    // --- type filter ---
    bool IsTypeAllowed(int type) const;
    QList<TypeEntry> TypeEntries() const;
    // Index of the entry of the current type in TypeEntries(); -1 when none.
    int CurrentTypeEntry() const;
    // Sets the filter; refills when it changed. True when it changed.
    bool SetCurrentType(int type);
    // Type text of a row's kind (GetName, or "type not installed").
    static QString TypeText(int type);

    // --- navigation ---
    // Enters the folder or job `id` (a row of the current folder).
    void EnterFolder(long id);
    bool Up();
    // Makes level k current; nothing for the last level.
    void LookIn(int level);

    // The database button: with m_bSwitchCurrentDatabase the user picks
    // another current database, else the options of the page's own; then
    // the list shows the root folder of it. False when the user cancelled.
    bool ChangeDatabase();

    // --- selection ---
    // The text the name edit receives when a row is selected: its name,
    // "." and its kind's IO extension (the bare name without kind).
    QString SelectRow(long id);
    // What a double-click on a row does: enters a folder (1, unless the
    // folder is locked: 0) or checks the archive's name (2 accepted, 0 not).
    enum DoubleClick { DblNothing = 0, DblEntered = 1, DblAccepted = 2 };
    DoubleClick OnDoubleClick(long id);

    // --- sorting ---
    // A click on a column header: the same column toggles, another sorts
    // ascending. The list is sorted again.
    void SortByColumn(int column);
    void SortRows();
    // <0, 0, >0 as row a sorts before, with or after b under the column.
    static int CompareRows(const Row &a, const Row &b, int column);

    // --- names ---
    // The name check of OK, double-click and the sheet's finish: accepts an
    // existing row, enters a folder, refuses with a message, or creates the
    // row (and its archive, optionally from a model). True when accepted.
    bool CheckName(const QString &text);
    // Whether the last CheckName entered a folder (the window refreshes).
    bool EnteredFolder() const { return m_bEnteredFolder; }
    // Asks for the type and model of a new archive (select-or-create): the
    // installed model chooser (the new-archive sheet, models only). False
    // cancels the creation.
    virtual bool SelectModel(unsigned char *type, QString *modelPath);

    // --- running ---
    // Runs the window over this page (installed by the library's windows;
    // tests install scripted ones). 1 (IDOK) when a row was accepted, 2
    // (IDCANCEL) otherwise, also without a window.
    int DoModal();
    using Runner = std::function<int(COpenSaveArchivio &)>;
    static void SetRunner(Runner runner);
    using ModelChooser = std::function<bool(COpenSaveArchivio &, unsigned char *, QString *)>;
    static void SetModelChooser(ModelChooser chooser);
    // The ids marked cut on the archive clipboard for this database (the
    // browser's commands install it); none without.
    using CutSource = std::function<QList<long>(VdbDatabase *)>;
    static void SetCutSource(CutSource source);

    // The page's commands (clipboard, delete, rename, new folder, recycle
    // bin, properties, ...) are handled by an installed handler; with
    // update non-null it only tells the command's state. False: not handled.
    class Commands {
    public:
        virtual ~Commands() = default;
        virtual bool OnCmdMsg(COpenSaveArchivio &page, int id, VCmdUI *update) = 0;
    };
    static void SetCommands(Commands *commands);
    bool OnCmdMsg(int id, VCmdUI *update);
    // The rows selected in the window, for the commands.
    QList<long> m_aSelected;

    // Opens a new archive once to fill it: from the model when there is
    // one, then (with runOnNew) its hook for new archives. False when the
    // kind is missing, or opening or the import failed; with `keep` the
    // archive stays open there on success, else it is closed.
    static bool InitArchive(VdbDatabase *database, long id, long lavoro, int type, const QString &path, int reference,
                            const QString &model, bool runOnNew, std::unique_ptr<VArchivi> *keep = nullptr);

protected:
    // The new row and its archive (step 8 of the check); true when made.
    bool Create(long overwriteId, const QString &name);
    // Binds a new archive object to row id and fills it; false when it failed.
    bool InitNewArchive(long id, const QString &modelPath);

private:
    Row MakeRow(VArchiviTable::Item_t *item, const QString &typeText);
    QString PathText() const;

    unsigned m_nMode;
    std::unique_ptr<VArchiviTable> m_table;
    bool m_bTableReady = false;
    QString m_strTableError;
    bool m_bTableUnreachable = false; // the failure: the database did not answer
    bool m_bRetry = false;
    bool m_bEnteredFolder = false;
    QList<PrevItem> m_levels;
    QList<Row> m_rows;
};
