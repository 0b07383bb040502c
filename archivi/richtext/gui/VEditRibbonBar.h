#pragma once
#include "dedezov_gui_export.h"
#include <QToolBar>
#include <QPointer>

class QAction;
struct VRibbonTab;

// A ribbon tab shown as a command bar: each group a row of buttons with its
// caption below, split buttons with their popups. Commands go to the
// owner's route and the buttons show the state the route gives them.
class DEDEZOV_GUI_EXPORT VEditRibbonBar : public QToolBar {
    Q_OBJECT
public:
    VEditRibbonBar(const VRibbonTab &tab, QWidget *owner, QWidget *parent = nullptr);

    QWidget *GetOwner() const { return m_owner; }
    // Asks the route for every command's state now.
    void UpdateCommandUI();
    QList<QAction *> GetCommandActions() const { return m_actions; }

private:
    QAction *makeAction(int id, QObject *parent);

    QPointer<QWidget> m_owner;
    QList<QAction *> m_actions;
};
