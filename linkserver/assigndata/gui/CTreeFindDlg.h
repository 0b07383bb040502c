#pragma once
#include "lumolink_gui_export.h"
#include "CTreeFind.h"

#include <QDialog>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPushButton;

// Finds a text in the labels of a tree and selects the next or previous
// match (see CTreeFind). Enter in the text finds the next; Escape closes.
// The text last searched in a tree is offered again when the dialog opens
// on it.
class LUMOLINK_GUI_EXPORT CTreeFindDlg : public QDialog {
    Q_OBJECT
public:
    CTreeFindDlg(QWidget *parent, QAbstractItemView *tree, int memoryId, const QString &label);

    void FindNext();
    void FindPrevious();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Find(bool forward);

    QAbstractItemView *m_tree;
    CTreeFind m_find;
    QLineEdit *m_text;
    QLabel *m_status;
};
