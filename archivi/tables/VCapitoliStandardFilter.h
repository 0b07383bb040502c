#pragma once
#include "dedezov_export.h"
#include "VArchiviTableDBFilter.h"
#include "VCapitoliStandardTable.h"

#include <functional>

// The standard chapters as a filter of the filter pane: the chapter tree
// (and a node for rows without a chapter), edited in place. The top
// chapters, one per type, stay: none is deleted, given a level or gets a
// sibling, and nothing is pasted or dropped on the top node. The first
// opening of the item makes the top chapters a new database lacks. The top
// node's menu exports the chapters to a file and imports them from one.
class DEDEZOV_EXPORT VCapitoliStandardFilter : public VArchiviTableDBFilter<VCapitoliStandardTable> {
public:
    enum { CmdFileMenu = 110, CmdEsporta = 111, CmdImporta = 112 };
    // The chapters' export (open 0) or import (open 1) through a file
    // dialog, which the library's widgets install.
    using FileDialog = std::function<int(VdbDatabase *database, int open)>;
    static void SetFileDialog(FileDialog dialog);

    VCapitoliStandardFilter();
    ~VCapitoliStandardFilter() override;

    int AddItem(VFilterNode node, CommandType type, int run) override;
    int DeleteItem(VFilterNode node, int run) override;
    int MoveItem(VFilterNode node, MoveType type, int run) override;
    int PasteItem(VFilterNode node, int run) override;
    int OnDragOver(VDataObject &data, VFilterNode node) override;
    // The chapter's text is edited with the language markup of the editor.
    VFilterDBTreePropertyData *GetEditDialog(CommandType type, qint32 id) override;
    // Whether the node is a top chapter (a child of the item's top node).
    bool IsTopChapter(VFilterNode node) const;

    void OnCreate() override;
    bool OnItemCommandLoadMenu(VMenuResource &menu, unsigned command) override;
    int OnItemCommand(VFilterNode node, unsigned command) override;
    int OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update) override;

protected:
    void OpenTable(VCapitoliStandardTable &table) override;

private:
    bool m_firstOpen = true;
};
