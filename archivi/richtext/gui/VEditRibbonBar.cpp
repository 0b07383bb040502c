/*
 * Builds a toolbar from a ribbon tab's description and keeps its buttons in step with the owner's
 * command route. The constructor lays out the groups and gets an action for each button and popup
 * entry from makeAction, which also collects them in m_actions. A triggered action executes its
 * command on the owner, and UpdateCommandUI then refreshes the whole collection.
 */
#include "VEditRibbonBar.h"
#include "VArchiviResource.h"
#include "VCmdRouter.h"
#include "VEditRibbon.h"
#include "VEditorMenus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

VEditRibbonBar::VEditRibbonBar(const VRibbonTab &tab, QWidget *owner, QWidget *parent)
    : QToolBar(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("editorRibbon"));
    setMovable(false);
    for (const VRibbonGroup &group : tab.groups) {
        auto *box = new QWidget(this);
        box->setObjectName(QStringLiteral("group%1").arg(group.captionId));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(4, 2, 4, 0);
        column->setSpacing(1);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        for (const VRibbonControl &c : group.controls) {
            // The gap separates controls within a row, so a first control that begins a group gets
            // none.
            if (c.beginGroup && row->count() > 0)
                row->addSpacing(8);
            auto *button = new QToolButton(box);
            button->setAutoRaise(true);
            // The default action supplies the button's icon, tooltip and enabled state, so
            // updating the action is enough to update the button.
            button->setDefaultAction(makeAction(c.id, button));
            if (c.type == VRibbonControl::SplitButtonPopup) {
                auto *menu = new QMenu(button);
                for (const VRibbonControl &item : c.popup) {
                    if (item.beginGroup)
                        menu->addSeparator();
                    QAction *a = makeAction(item.id, menu);
                    a->setIconVisibleInMenu(true);
                    menu->addAction(a);
                }
                button->setMenu(menu);
                button->setPopupMode(QToolButton::MenuButtonPopup);
            }
            row->addWidget(button);
        }
        column->addLayout(row);
        auto *caption = new QLabel(VArchiviLoadString(group.captionId), box);
        caption->setAlignment(Qt::AlignHCenter);
        caption->setEnabled(false);
        column->addWidget(caption);
        addWidget(box);
        addSeparator();
    }
    // Only a text edit offers these signals; for another owner the states are refreshed after a
    // command or by an explicit call.
    if (auto *edit = qobject_cast<QTextEdit *>(owner)) {
        connect(edit, &QTextEdit::cursorPositionChanged, this, &VEditRibbonBar::UpdateCommandUI);
        connect(edit, &QTextEdit::selectionChanged, this, &VEditRibbonBar::UpdateCommandUI);
    }
    UpdateCommandUI();
}

QAction *VEditRibbonBar::makeAction(int id, QObject *parent)
{
    // Menu texts carry a shortcut after a tab and mnemonic marks: "&Apri\tCtrl+O" becomes "Apri".
    QString text = VEditorMenus::Command(id).GetText().section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    auto *a = new QAction(VEditorMenus::Icon(id), text, parent);
    a->setToolTip(text);
    VCmdRouter::SetCommandId(a, id);
    connect(a, &QAction::triggered, this, [this, id] {
        // m_owner is a QPointer, so a bar that outlives its owner does nothing here.
        if (m_owner)
            VCmdRouter::Execute(m_owner, id);
        UpdateCommandUI();
    });
    m_actions.append(a);
    return a;
}

void VEditRibbonBar::UpdateCommandUI()
{
    if (m_owner)
        VCmdRouter::UpdateActions(m_owner, m_actions);
}
