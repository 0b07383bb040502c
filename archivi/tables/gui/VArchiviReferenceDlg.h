#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

#include <functional>

class QAction;
class QMenuBar;
class VGridCore;
class VGridView;

// The window of a small reference table: a menu "File" with "Import...",
// "Export..." and "Chiudi", the table's grid (edits are stored row by row)
// and OK. Closing first stores the row being typed into; a row the table
// refuses keeps the window open on it.
class DEDEZOV_GUI_EXPORT VArchiviReferenceDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { idGrid = 8202 };
    // What the File commands do: import answers whether rows may have
    // changed (the grid is read again then).
    struct Commands {
        unsigned importId = 0, exportId = 0, closeId = 0;
        std::function<int(QWidget *)> import;
        std::function<int(QWidget *)> exportTo;
        std::function<void()> reload;
    };

    explicit VArchiviReferenceDlg(QWidget *parent = nullptr);
    ~VArchiviReferenceDlg() override;
    // Builds the window over the grid (kept by the caller, who outlives it).
    void Create(VGridCore *grid, Commands commands);

    VGridView *GridView() const { return m_view; }
    QMenuBar *MenuBar() const { return m_menuBar; }
    // The File command of that id.
    QAction *Command(unsigned id) const;
    void OnImport();
    void OnExport();
    void accept() override;
    void reject() override;

protected:
    // Removes the view; a derived window calls it before its grid goes.
    void DestroyView();

private:
    // Stores the row being edited; false when the table refused it.
    bool StorePending();

    VGridCore *m_grid = nullptr;
    Commands m_commands;
    VGridView *m_view = nullptr;
    QMenuBar *m_menuBar = nullptr;
};
