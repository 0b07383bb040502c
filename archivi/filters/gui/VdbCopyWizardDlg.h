#pragma once
#include "dedezov_gui_export.h"
#include "VResizableDialog.h"
#include "VdbCopyWizard.h"
#include <QHash>

class QPushButton;
class VEditorView;
class QTreeWidget;
class QTreeWidgetItem;

// The record copy wizard on the screen ("Autocomposizione"): the rows to
// copy as a tree with check boxes (12114), a preview of the current row,
// "< Indietro", "Avanti >", "Fine" and "Annulla". The wizard's logic is
// VdbCopyWizard's.
class DEDEZOV_GUI_EXPORT VdbCopyWizardDlg : public VResizableDialog {
    Q_OBJECT
public:
    explicit VdbCopyWizardDlg(VdbCopyWizard &wizard, QWidget *parent = nullptr);
    void OnNext();
    void OnPrevious();
    // A click on the check box of a line.
    void OnClickTree(QTreeWidgetItem *line);
    QTreeWidgetItem *LineOf(const VdbCopyWizard::Item *item) const { return m_lines.value(item, nullptr); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadItems();
    void Select(VdbCopyWizard::Item *item);
    void SetButtons();
    void OnSelectionChanged();
    QIcon Icon(int image) const;

    VdbCopyWizard &m_wizard;
    QTreeWidget *m_tree;
    VEditorView *m_preview;
    QPushButton *m_back;
    QPushButton *m_next;
    QHash<const VdbCopyWizard::Item *, QTreeWidgetItem *> m_lines;
};
