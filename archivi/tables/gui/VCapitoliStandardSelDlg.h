#pragma once
#include "dedezov_gui_export.h"

#include "VResizableDialog.h"

#include <QHash>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Selezione Capitolo standard": the chapters as an indented tree, picked
// with OK, found by text with "Trova".
class DEDEZOV_GUI_EXPORT VCapitoliStandardSelDlg : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 8040, idTree = 19116, idSearch = 19118, idFind = 26015 };

    explicit VCapitoliStandardSelDlg(QWidget *parent = nullptr);

    // Set before the window shows: the lines (one tab per level before
    // "code - text") and the line chosen first.
    void SetLines(const QStringList &lines) { m_lines = lines; }
    void SetIndex(int index) { m_index = index; }
    // After OK: the chosen line (-1 none).
    int GetIndex() const { return m_index; }

    QTreeWidget *Tree() const { return m_tree; }
    QLineEdit *SearchEdit() const { return m_search; }
    void OnInitDialog();
    void OnFind();
    void accept() override;

    // Runs the window on the lines, the line `first` selected: the line
    // chosen with OK, -1 when cancelled. The grid's chapter cells pick
    // through it.
    static int Select(const QStringList &lines, int first, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_lines;
    int m_index = 0;
    int m_lastHit = -1;
    QHash<int, QTreeWidgetItem *> m_items;
    QTreeWidget *m_tree;
    QLineEdit *m_search;
    QPushButton *m_find;
    QPushButton *m_ok;
};
