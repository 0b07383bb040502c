#pragma once
#include "VArchiviReferenceDlg.h"

#include "VException.h"

#include <memory>

// The window of one reference table: its own table opened on the owner's
// database, the table's grid, and the File commands given as the owner's
// file dialogs. A derived window names the table's commands and texts.
template <typename Owner, typename Table, typename TableGrid>
class VArchiviReferenceTableDlg : public VArchiviReferenceDlg {
public:
    using FileDialog = int (*)(Owner &, QWidget *);

    TableGrid &Grid() const { return *m_grid; }

protected:
    VArchiviReferenceTableDlg(Owner &owner, QWidget *parent)
        : VArchiviReferenceDlg(parent), m_owner(owner), m_table(std::make_unique<Table>(owner.GetDatabase()))
    {
        OpenTable();
        m_grid = std::make_unique<TableGrid>(*m_table);
        m_grid->Load();
    }
    ~VArchiviReferenceTableDlg() override { DestroyView(); }

    // Builds the window; import reads a file (the grid is read again after).
    void CreateWindow(unsigned importId, unsigned exportId, unsigned closeId, FileDialog import, FileDialog exportTo)
    {
        Commands commands;
        commands.importId = importId;
        commands.exportId = exportId;
        commands.closeId = closeId;
        commands.import = [this, import](QWidget *w) { return import(m_owner, w); };
        commands.exportTo = [this, exportTo](QWidget *w) { return exportTo(m_owner, w); };
        commands.reload = [this] {
            OpenTable();
            m_grid->Load();
        };
        Create(m_grid.get(), std::move(commands));
    }

    Owner &m_owner;

private:
    void OpenTable()
    {
        try {
            m_table->Open();
        } catch (const VException &e) {
            e.ReportError();
        }
    }

    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableGrid> m_grid;
};
