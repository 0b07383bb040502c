#pragma once
#include <memory>
#include <functional>
#include "dedezov_gui_export.h"

#include "VCmdTarget.h"
#include "VResizableDialog.h"

#include <QAbstractTableModel>

class COpenSaveArchivio;
class VRecycledArc;
class QAbstractItemView;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QFrame;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeView;

// The rows of the browser's list as a model: name, type, creation date, note.
class DEDEZOV_GUI_EXPORT COpenSaveListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit COpenSaveListModel(COpenSaveArchivio &page, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reload();
    long IdAt(int row) const;
    int RowOf(long id) const;

    // The row whose name is being edited (0: none) and what ends the edit.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    long m_lRenaming = 0;
    std::function<void(long, const QString &)> m_onRenamed;

private:
    COpenSaveArchivio &m_page;
};

// The window of the archive browser (dialog 8003): the look-in combo with
// the path, the navigation and view buttons, the list of the current folder
// (list or details), the name edit and the type filter. As a dialog it has
// OK and Cancel; as the wizard page of the new-archive sheet it has none
// and tells the sheet whether Finish may be pressed.
class DEDEZOV_GUI_EXPORT COpenSaveArchivioDlg : public VResizableDialog, public VCmdTarget {
    Q_OBJECT
public:
    enum {
        IDD = 8003, idList = 8022, idType = 8023, idName = 8024, idNew = 8025, idViewList = 8026, idLookIn = 8027,
        idViewDetails = 8028, idUp = 8029, idDatabase = 8030, idRecycle = 8117,
        cmdViewList = 8114, cmdViewDetails = 8115, cmdLastCreated = 32774, cmdProgressive = 32775
    };

    COpenSaveArchivioDlg(COpenSaveArchivio &page, bool wizard = false, QWidget *parent = nullptr);
    ~COpenSaveArchivioDlg() override;

    COpenSaveArchivio &Page() { return m_page; }
    QLineEdit *NameEdit() const { return m_name; }
    QTreeView *Details() const { return m_details; }
    QListView *List() const { return m_list; }
    QComboBox *TypeCombo() const { return m_type; }
    QComboBox *LookInCombo() const { return m_lookIn; }
    VRecycledArc *Recycled() const { return m_recycled.get(); }
    QPushButton *OkButton() const { return m_ok; }
    // 0 list, 1 details.
    void SetViewStyle(int style, bool store);
    int ViewStyle() const;

    // Refills combos and list from the page.
    void Refresh();
    // What OK does; true when the dialog ends (or, as a wizard page, the
    // sheet may finish).
    bool OnOK();
    // The sheet's Finish: true when a row was accepted.
    bool OnWizardFinish();
    // Wizard page: refills when it is shown again.
    void OnSetActive();

    bool OnCmdMsg(int id, VCmdUI *update) override;

    // Installs the browser, the new-archive sheet and the model chooser as
    // the windows of the library's choose and create functions.
    static void Install();

    void accept() override;
    void reject() override;

signals:
    // Wizard page: whether Finish may be pressed.
    void WizardFinishEnabled(bool enabled);
    // Wizard page: a double-click accepted an archive.
    void WizardFinish();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillTypeCombo();
    void FillLookIn();
    void UpdateButtons();
    void OnSelectionChanged();
    void SelectionChanged();
    void OnDoubleClicked(const QModelIndex &index);
    void DoubleClicked(const QModelIndex &index);
    void OnNameChanged(const QString &text);
    void OnContextMenu(const QPoint &pos);
    long CurrentId() const;
    // Commands of the window itself: the name edit of a row, the new menu.
    void StartRename(long id);
    void OnRenamed(long id, const QString &text);
    void ShowNewMenu();
    void SelectIds(const QList<long> &ids);
    QAbstractItemView *CurrentView() const;

    // A key of a row's name box that reached its view: no one else's.
    bool IsNameBoxKey(QObject *watched, QEvent *event) const;
    // Rows dragged out of the recycle bin onto the list.
    bool OnRecycledDrop(QEvent *event);

    COpenSaveArchivio &m_page;
    std::unique_ptr<VRecycledArc> m_recycled;
    bool m_bWizard;
    bool m_bAccepting = false;
    COpenSaveListModel *m_model;
    QComboBox *m_lookIn;
    QToolButton *m_up, *m_database, *m_new, *m_recycle, *m_viewList, *m_viewDetails;
    QStackedWidget *m_views;
    // In the list's place when the catalogue could not be read: why.
    QFrame *m_tableErrorPane;
    QLabel *m_tableError;
    QPushButton *m_retry;
    QListView *m_list;
    QTreeView *m_details;
    QLineEdit *m_name;
    QToolButton *m_nameMenu;
    QComboBox *m_type;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
