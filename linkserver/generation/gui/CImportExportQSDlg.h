#pragma once
#include "lumolink_gui_export.h"
#include "CImportExportQSModel.h"

#include "VDockPaneSink.h"
#include "VResizableDialog.h"

#include <QPointer>

class CLumoServerApp;
class CMarkupStatic;
class CSelectedArtsGridView;
class CSelectedCapsTreeView;
class CSelectedMansTreeView;
class CSelectedSicsTreeView;
class QMainWindow;
class QPushButton;
class QTreeView;
class VDockPaneHost;

// The quick-set dialog of ExportQS and ImportQS: the types of the model or
// of a quick-set file as categories, families and types with a check
// column per kind of assignment, the details, and below four read-only
// panes with the items of the chosen type. Its confirm button writes the
// ticked assignments (a new quick-set file, or the add-in's exchange file);
// only its two buttons end it: Enter, Esc and the close box do nothing,
// so no stray key loses the choices.
class LUMOLINK_GUI_EXPORT CImportExportQSDlg : public VResizableDialog, public VDockPaneSink {
    Q_OBJECT
public:
    enum Pane : long {
        PaneTipi = 1000,
        PaneDettagli = 1010,
        PaneArticoli = 147,
        PaneCapitolati = 148,
        PaneSicurezza = 149,
        PaneManutenzione = 150,
    };
    enum Control { IdSalva = 6055, IdAnnulla = 6056 };

    // esporta: 1 export, 0 import. The file is read by Load, or by the
    // caller through the model before the dialog shows.
    CImportExportQSDlg(CLumoServerApp *app, const QString &path, int esporta, QWidget *parent = nullptr);
    ~CImportExportQSDlg() override;

    CImportExportQSModel &GetModel() { return m_model; }
    // Import: the quick-set file to read.
    void SetQuickSetPath(const QString &path) { m_model.GetFile().SetQuickSetPath(path); }
    // Reads the file and fills the grid; 0 when it was refused.
    int Load();
    // Fills the grid from what the model holds.
    void Fill();
    int GetResult() const { return m_model.GetResult(); }

    QTreeView *GetTypesView() const;
    QPushButton *GetSaveButton() const { return m_save; }
    QPushButton *GetCancelButton() const { return m_cancel; }
    CMarkupStatic *GetDetailsView() const;
    VDockPaneHost *GetPaneHost() const { return m_host; }
    QWidget *GetPaneWindow(long id);

    static QString PlacementName() { return QStringLiteral("LumoserverN-CExportQSDlg"); }

    long OnDockPaneNotify(unsigned code, VDockPaneEvent &event) override;
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreatePanes();
    QWidget *CreatePaneWindow(long id);
    void OnSave();
    void OnCancelButton();
    void OnCurrentChanged(const QModelIndex &current);
    // The types grid's column widths: the stored ones, else the names'
    // own and the titles'; kept when the dialog ends.
    void PlaceColumns();
    void SaveColumns() const;
    void ShareHeights();

    static constexpr int kNomeMinimo = 160;
    static constexpr int kNomeMassimo = 480;

    CImportExportQSModel m_model;
    QMainWindow *m_frame = nullptr;
    VDockPaneHost *m_host = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPointer<QTreeView> m_types;
    QPointer<CMarkupStatic> m_detail;
    QPointer<CSelectedArtsGridView> m_arts;
    QPointer<CSelectedCapsTreeView> m_caps;
    QPointer<CSelectedSicsTreeView> m_sics;
    QPointer<CSelectedMansTreeView> m_mans;
    bool m_bEnding = false;
    bool m_bShareHeights = false;
};
