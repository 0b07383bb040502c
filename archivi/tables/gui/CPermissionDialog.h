#pragma once
#include "dedezov_gui_export.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
class VArchiviPermissionGridModel;
class VArchiviPermissionPage;
class VdbDatabase;

// The "Protezione" page of an archive's properties: who has rights on the
// archive, the rights of the one chosen, inheritance and the owner. What
// every control changes is VArchiviPermissionPage's; anyone but an
// administrator or a holder of the properties right on the archive sees
// the rights read-only.
class DEDEZOV_GUI_EXPORT CPermissionDialog : public QWidget {
    Q_OBJECT
public:
    enum {
        IDD = 8014, idList = 8005, idRemove = 8006, idAdd = 8007, idInherit = 8008, idGrid = 8009,
        idOwner = 8010, idChangeOwner = 8011
    };

    explicit CPermissionDialog(QWidget *parent = nullptr);
    ~CPermissionDialog() override;

    // Set before OnInitDialog, as the properties sheet does.
    void SetArchive(VdbDatabase *database, long idArchivio, long type, bool readOnly);
    void OnInitDialog();
    bool OnApply();

    VArchiviPermissionPage &Page() const { return *m_page; }
    QListWidget *List() const { return m_list; }
    QTreeView *Grid() const { return m_tree; }
    QCheckBox *Inherit() const { return m_inherit; }

    void OnSelChange();
    void OnRemove();
    void OnAdd();
    void OnInherit();
    void OnChangeOwner();
    // "Consenti selezionati" / "Nega selezionati" on the chosen rows.
    void OnRowCommand(unsigned command);

private:
    void Refill();
    void UpdateControls();
    QList<int> ChosenRows() const;

    std::unique_ptr<VArchiviPermissionPage> m_page;
    VArchiviPermissionGridModel *m_model;
    QListWidget *m_list;
    QPushButton *m_remove;
    QPushButton *m_add;
    QTreeView *m_tree;
    QCheckBox *m_inherit;
    QLineEdit *m_owner;
    QPushButton *m_changeOwner;
    bool m_filling = false;
};
