#pragma once
#include "dedezov_export.h"
#include "VArchiviTableEditorFilter.h"
#include "VEvidenziatoriTable.h"

#include <QSet>

#include <functional>

class VdbDatabase;

// The highlighters of one list of an archive as a filter of the filter
// pane: a node per highlighter, painted in its colour (a hidden one with
// its own picture and, unless it is red itself, red text), and a node for
// rows without one. Highlighters are added and edited in their property
// window; the menu of the top node opens the highlighters' window, which
// the library's widgets install (SetEditor).
class DEDEZOV_EXPORT VEvidenziatoriFilter : public VArchiviTableEditorFilter<VEvidenziatoriTable> {
public:
    static constexpr unsigned MenuEvidenziatori = 8023;
    static constexpr unsigned CmdEvidenziatori = 32783;
    // The pictures: a highlighter, a hidden one, the item's own node.
    enum Image { imageShown = 0, imageHidden = 1, imageItem = 2 };

    VEvidenziatoriFilter();
    ~VEvidenziatoriFilter() override;

    void SetFilterData(VFilterTreeData *data, VdbDatabase *database, long idArchivio, unsigned char listType,
                       int editable);
    using VFilterDBTree::SetFilterData;
    long GetIdArchivio() const { return m_idArchivio; }
    unsigned char GetListType() const { return m_listType; }

    void OnCreate() override;
    // Opens the highlighters' window, then reads the tree again and tells
    // the item's change server.
    int Show() override;

    void OnItemSetAttrib(VFilterNode node) override;
    // The tree's own colouring of chosen nodes, then the red of the hidden
    // highlighters that are not chosen.
    void SetTreeItemColor() override;
    VFilterDBTreePropertyData *GetEditDialog(CommandType type, qint32 id) override;
    void WriteEditDialog(VFilterDBTreePropertyData *dialog) override;

    // The highlighters' window (a modal dialog of the desktop).
    using Editor = std::function<void(VdbDatabase *database, long idArchivio, unsigned char listType)>;
    static void SetEditor(Editor editor);

protected:
    void OpenTable(VEvidenziatoriTable &table) override { table.Open(m_idArchivio, m_listType); }

private:
    long m_idArchivio = 0;
    unsigned char m_listType = 0;
    QSet<qint32> m_hidden; // hidden highlighters drawn in red
};
