#pragma once
#include "dedezov_export.h"
#include "VdbBookmark.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class VdbRecordset;
class VProgress;

// Copies rows of a tree of records into another tree, possibly of another
// database, keeping their parent-child structure and order. The rows are the
// topmost selected rows of the source with their subtrees; the wizard shows
// them as a tree with check boxes, lets the user step through them with a
// preview and untick parts, then copies the ticked rows. Subclasses give the
// item texts (OnTextItem), the preview (OnRtfItem) and may copy a row their
// own way (OnCopy); the base copies every column of the same name.
//
// The copy is one transaction: a row that cannot be copied undoes the whole
// copy, which is reported; cancelling through the progress keeps the rows
// copied so far.
class DEDEZOV_EXPORT VdbCopyWizard {
public:
    // A candidate row; the tree has one hidden top item.
    struct Item {
        VdbBookmark row;
        bool ticked = true;
        Item *parent = nullptr;
        std::vector<std::unique_ptr<Item>> children;
    };

    VdbCopyWizard();
    virtual ~VdbCopyWizard();
    VdbCopyWizard(const VdbCopyWizard &) = delete;
    VdbCopyWizard &operator=(const VdbCopyWizard &) = delete;

    // Images of the tree (resource paths), in groups of perKind with the
    // offsets of the collapsed, expanded and leaf image in a group.
    void LoadImage(const QStringList &images, int perKind, int collapsed, int expanded, int leaf);
    const QStringList &GetImages() const { return m_images; }
    int GetImagesPerKind() const { return m_nImagesPerKind; }
    int GetImage(VdbBookmark row, bool expanded) const;

    // Keeps the source and takes its topmost selected rows.
    void LoadData(VdbRecordset *source);
    VdbRecordset *GetSource() const { return m_pSource; }
    const QList<VdbBookmark> &GetSelection() const { return m_aSelect; }

    // The item tree of the dialog: one item per selected row and their whole
    // subtrees (ticked where the row is selected in the source).
    void BuildItems();
    bool HasItems() const { return m_bBuilt; }
    Item *GetTop() { return &m_top; }
    // Ticks or clears an item with its subtree; ticking ticks its ancestors.
    void Tick(Item *item, bool ticked);
    // Steps in pre-order over every item, ticked or not; null at the ends.
    Item *Next(Item *item);
    Item *Previous(Item *item);
    Item *GetCurrent() const { return m_pCurrent; }
    void SetCurrent(Item *item) { m_pCurrent = item; }

    virtual QString OnTextItem(VdbRecordset *source, VdbBookmark row);
    // The preview of a row: rich text (RTF bytes); empty for none.
    virtual QByteArray OnRtfItem(VdbRecordset *source, VdbBookmark row);
    // Copies the ticked rows (or, without the dialog, the selected rows) to
    // the destination after the row `after` under `parent` (0: none). The
    // number of top rows copied; negative when the user stopped (the rows
    // copied stay); 0 when nothing was copied.
    virtual int Copy(VdbRecordset *destination, qint32 after, qint32 parent, VProgress *progress);
    // Copies one row; the new row's id.
    virtual qint32 OnCopy(VdbBookmark row, VdbRecordset *destination, qint32 after, qint32 parent, int top);
    qint32 GetIdFirstItemCopyed() const { return m_nFirstCopied; }

    // Shows the wizard; true on "Fine". The widget library installs the
    // runner; without one the copy goes on as chosen.
    using Runner = std::function<bool(VdbCopyWizard &wizard)>;
    static void SetRunner(Runner runner);
    virtual bool DoModal();

private:
    struct Entry;
    void CollectEntries(std::vector<Entry> &entries);

    VdbRecordset *m_pSource = nullptr;
    QList<VdbBookmark> m_aSelect;
    QStringList m_images;
    int m_nImagesPerKind = 3;
    int m_nImageCollapsed = 0;
    int m_nImageExpanded = 1;
    int m_nImageLeaf = 2;
    qint32 m_nFirstCopied = 0;
    Item m_top;
    bool m_bBuilt = false;
    Item *m_pCurrent = nullptr;
};
