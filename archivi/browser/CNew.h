#pragma once
#include "dedezov_export.h"
#include "CFSFilesTree.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class VdbDatabase;

// The model page of the new-archive sheet: the archive types grouped by
// program (shown in an Outlook-style bar) and the model files of the chosen
// type in a list with folders, with the file operations on models. Also the
// logic of the model-selection page and dialog. The window is CNewPage.
//
// File operations stay inside the models folder: a path that is a link or
// leads out of it is refused, and deleting moves to the desktop's trash.
class DEDEZOV_EXPORT CNew {
public:
    // database: the sheet's database (types it does not support are not
    // offered); null for the model-selection page and dialog.
    explicit CNew(VdbDatabase *database = nullptr);
    ~CNew();

    QList<int> m_aTypesA; // offered by the sheet's creator (empty: all)
    QList<int> m_aTypesB; // offered by the model-selection functions (empty: all)
    int m_nCurrentType = 0;
    QString m_strModel; // the chosen model file; empty: none
    int m_nSelected = -1;

    // Process-wide current archive type (255: none), shared with the browser.
    static unsigned char CurrentArchiveType();
    static void SetCurrentArchiveType(unsigned char type);

    bool IsOffered(int type) const;
    // Offered, registered and (in the sheet) supported by the database.
    bool IsUsable(int type) const;

    // Picks the current type, loads the tree from `modelsPath` (the setting
    // when null) and fills the list.
    void Init(const QString *modelsPath = nullptr);
    CFSFilesTree &Tree() { return m_tree; }
    CFSFilesTree::Node *CurrentFolder() const { return m_pCurrentFolder; }

    // --- the type bar ---
    struct BarItem {
        QString text;
        int image = 0; // type code + 1; 18 for 250
        int data = 0;  // the type code
    };
    struct BarFolder {
        QString name;
        int data = 0; // the program group
        QList<BarItem> items;
    };
    // The folders of the bar and where the current type is (-1: not there).
    QList<BarFolder> BarFolders(int *openFolder, int *selectedItem) const;
    // The bar chose a type: mark the tree, back to the root, refill.
    void SetCurrentType(int type);

    // --- the list ---
    struct ListItem {
        QString name;
        bool folder = false;
        int image = 0; // type code + 1, 18 for 250, 19 for a folder
        CFSFilesTree::Node *node = nullptr; // the folder
        int fileIndex = -1;                 // the file in the current folder
        QString size, typeText, created, modified;
    };
    void FillList();
    const QList<ListItem> &Items() const { return m_items; }
    // The folders from the root down to the current one (the combo).
    QList<CFSFilesTree::Node *> ComboFolders() const;
    void EnterFolder(CFSFilesTree::Node *node);
    bool Up();
    bool CanUp() const { return m_pCurrentFolder && m_pCurrentFolder->parent; }

    // Path on disk of a list item.
    QString ItemPath(int index) const;
    // OK or Next: a selected model file becomes the chosen model; a folder
    // or nothing selected keeps the earlier choice.
    void SaveData();
    // A double-click: 1 entered a folder, 2 chose a model, 0 nothing.
    int OnDoubleClick(int index);

    // --- file operations (each reloads the tree when it changed something) ---
    // Renames an item to the trimmed text (the type's extension kept).
    bool Rename(int index, const QString &text);
    // The desktop's properties window of an item (through its file
    // manager); a message says so where the desktop offers none.
    bool ShowProperties(int index);
    // Moves the items to the desktop's trash.
    bool Delete(const QList<int> &indexes);
    // The clipboard record ("VarnelCorpModelli") of an item.
    QByteArray CopyRecord(bool cut, int index) const;
    // Pastes a record into the current folder (moved when it was cut).
    bool Paste(const QByteArray &record);
    // Whether Paste is offered with these items selected and this record
    // of the type on the clipboard (-1: none).
    bool CanPaste(const QList<int> &selected, int clipboardType) const;
    // The description of a model file item; empty for folders and others.
    QString GetToolTipText(int index) const;
    // Rebuilds the tree and finds the current folder again.
    void Reload();
    // The text of the clipboard's plain-text form of a record.
    static QString RecordText(const QByteArray &record);
    static int RecordType(const QByteArray &record);

private:
    QString CurrentPath() const;
    QString Extension(int type) const;
    // Whether path lies inside the models folder and is no link.
    bool IsInside(const QString &path) const;

    VdbDatabase *m_pDatabase;
    CFSFilesTree m_tree;
    CFSFilesTree::Node *m_pCurrentFolder = nullptr;
    QList<ListItem> m_items;
    QString m_strModelsPath;
};
