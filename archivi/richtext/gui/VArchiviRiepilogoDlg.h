#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class VArchiviLeggiDefDlg;
class VArchiviRiepilogoElmGrid;
class VArchiviRiepilogoTAGGrid;
class VArchiviRiepilogoTags;
class VFilterViewDialog;
class VGridView;

// What the laws summary and the markers summary windows share: the
// database list, the TAG grid over the element grid, the filter window,
// the substitutions window and the buttons. Modeless; Chiudi or Escape
// close it and the summary behind it ends.
class DEDEZOV_GUI_EXPORT VArchiviRiepilogoDlg : public VResizableDialog {
    Q_OBJECT
public:
    // The control ids of one side, in the order: label, database list, TAG
    // grid, element grid, Elimina, substitutions, Filtro, Sostituisci.
    struct Ids {
        int label, database, tagGrid, elementGrid, del, defs, filter, sost;
    };

    ~VArchiviRiepilogoDlg() override;

    VArchiviRiepilogoTags &Summary() const { return m_summary; }
    VArchiviRiepilogoTAGGrid &TagGrid() const { return *m_tagGrid; }
    VArchiviRiepilogoElmGrid &ElementGrid() const { return *m_elmGrid; }
    VGridView *TagView() const { return m_tagView; }
    VGridView *ElementView() const { return m_elmView; }
    QComboBox *DatabaseList() const { return m_database; }
    // The filter window (made by the first refresh) and the substitutions
    // window (null until first opened).
    VFilterViewDialog *FilterDialog() const;
    VArchiviLeggiDefDlg *DefDialog() const { return m_defDlg; }

    // Scans the chosen database again and fills the grids and filters.
    void Refresh();
    // Elimina and Sostituisci only on the current job database, writable.
    void EnableChangeButtons();
    void OnBnClickedBtnFiltrotags();
    void OnBnClickedBtnDef();
    void OnBnClickedBtnSost();
    void OnBnClickedBtnDel();

    // The entry point's work: without a visible display the user is told
    // why (the log, then) and the answer is 0; else show's answer.
    static int OpenOnDisplay(const std::function<int()> &show);
    // Shows the one window of a side: the existing one again, refreshed, or
    // one made by make and refreshed (closing deletes it). 0, the user told
    // why, when it cannot be made.
    static int ShowOne(VArchiviRiepilogoDlg *existing, const std::function<VArchiviRiepilogoDlg *()> &make);

protected:
    VArchiviRiepilogoDlg(VArchiviRiepilogoTags &summary, const Ids &ids, int titleId, int defsTextId,
                         QWidget *parent = nullptr);
    // The side's own button work; answer whether texts may have changed.
    virtual int DoSubstitute() = 0;
    virtual int DoDelete() = 0;
    void reject() override;

private:
    QPushButton *Button(int textId, int id);
    // After a substitution or removal: the grids follow the new scan.
    void AfterChange();

    VArchiviRiepilogoTags &m_summary;
    std::unique_ptr<VArchiviRiepilogoElmGrid> m_elmGrid;
    std::unique_ptr<VArchiviRiepilogoTAGGrid> m_tagGrid;
    QComboBox *m_database;
    VGridView *m_tagView;
    VGridView *m_elmView;
    QPushButton *m_del, *m_defs, *m_filter, *m_sost, *m_refresh, *m_close;
    QPointer<VFilterViewDialog> m_filterDlg;
    VArchiviLeggiDefDlg *m_defDlg = nullptr;
};
