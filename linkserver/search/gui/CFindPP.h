#pragma once
#include "lumolink_gui_export.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "CFindPage.h"
class CFindResultsModel;
class QGridLayout;
class QProgressBar;
class QPushButton;
class QTreeView;

// The common part of the pages of the find-all dialog: the criteria above
// (laid out by each page), "Trova" at the right, the results list below and
// the progress bar at the bottom. A thin view over its CFindPage: it shows
// the page's state and forwards the button and the double-click. Enter and
// Esc inside a page do nothing.
class LUMOLINK_GUI_EXPORT CFindPP : public QWidget {
    Q_OBJECT
public:
    CFindPP(CFindPage *page, QWidget *parent = nullptr);
    ~CFindPP() override;

    CFindPage *GetPage() const { return m_page; }
    QPushButton *GetTrovaButton() const { return m_trova; }
    QTreeView *GetList() const { return m_list; }
    QProgressBar *GetProgress() const { return m_progress; }
    // The edit where typing a search begins: the dialog opens with the
    // focus there.
    QWidget *GetSearchField() const { return m_searchField; }

protected:
    // The criteria's grid, left of the button.
    QGridLayout *CriteriaLayout() const { return m_criteria; }
    // Names the search edit (the mode's own, where a page has modes).
    void SetSearchField(QWidget *field);
    // Copies the controls into the page before a search starts; false when
    // a value cannot be read (the control has told the user).
    virtual bool TakeValues() { return true; }
    // Shows the page's state in the controls.
    virtual void UpdateControls();
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnTrova();
    // Fits the columns to the rows' texts and the list's width.
    void FitColumns();

    QPointer<CFindPage> m_page;
    QPointer<QWidget> m_searchField;
    QGridLayout *m_criteria = nullptr;
    QPushButton *m_trova = nullptr;
    QTreeView *m_list = nullptr;
    QProgressBar *m_progress = nullptr;
    CFindResultsModel *m_model = nullptr;
    QTimer m_fitTimer;
};
