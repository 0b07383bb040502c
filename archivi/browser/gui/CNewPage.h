#pragma once
#include "dedezov_gui_export.h"

#include <QAbstractTableModel>
#include <QWidget>

class CGfxOutBarCtrl;
class CNew;
class QComboBox;
class QListView;
class QStackedWidget;
class QToolButton;
class QTreeView;

// The model list of the model page: folders and model files of the type.
class DEDEZOV_GUI_EXPORT CNewListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CNewListModel(CNew &page, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reload();

private:
    CNew &m_page;
};

// The model page (dialog 8008): the type bar on the left, the folder combo
// and buttons on top, the list of folders and models of the chosen type.
class DEDEZOV_GUI_EXPORT CNewPage : public QWidget {
    Q_OBJECT
public:
    enum { IDD = 8008, idCombo = 8204, idList = 8031, idBar = 120, idDetails = 8032, idViewList = 8033, idIcons = 8034,
           idUp = 8029, idBrowse = 8030, cmdRename = 32773, cmdDelete = 49104, cmdCut = 57635, cmdCopy = 57634,
           cmdPaste = 57637, cmdProperties = 32774 };
    static constexpr const char *mimeType = "application/x-varnelcorp-VarnelCorpModelli";

    // modelsPath: the models folder (the setting when null).
    explicit CNewPage(CNew &page, const QString *modelsPath = nullptr, QWidget *parent = nullptr);
    ~CNewPage() override;

    CNew &Page() { return m_page; }
    CGfxOutBarCtrl *Bar() const { return m_bar; }
    QListView *List() const { return m_list; }
    QTreeView *Details() const { return m_details; }
    // 0 icons, 1 list, 2 details.
    void SetViewStyle(int style, bool store);
    // Refills the bar and the list (the page shown again).
    void OnSetActive();
    void FillBar();
    void FillList();
    // The page's commands on the selected models; false when refused.
    bool Command(int id);
    QList<int> Selected() const;

signals:
    // A model was chosen by double-click or browse: the sheet goes on.
    void ModelChosen();

private:
    void OnDoubleClicked(const QModelIndex &index);
    void OnSelectionChanged();
    void OnBrowse();
    void OnContextMenu(const QPoint &pos);

    CNew &m_page;
    CNewListModel *m_model;
    CGfxOutBarCtrl *m_bar;
    QComboBox *m_combo;
    QToolButton *m_up, *m_browse, *m_icons, *m_viewList, *m_viewDetails;
    QStackedWidget *m_views;
    QListView *m_list;
    QTreeView *m_details;
    bool m_bFilling = false;
};
