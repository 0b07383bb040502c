/*
 * Runs the apply and reset commands of a value dialog. OnCmdMsg receives them; apply reads the
 * controls through Exchange(true), and reset refills them through Exchange(false) after the item
 * is reset. Dialog and item point to each other: CreateControl makes the link and the destructor
 * removes it.
 */
#include "VFilterDialog.h"
#include "VCmdUI.h"
#include "VFilterButtonApply.h"
#include "VFilterButtonReset.h"
#include "VFilterDataExchange.h"
#include "VFilterItem.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

VFilterDialog::VFilterDialog(VFilterItem *item, QWidget *parent)
    : QFrame(parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("filterDialog"));
    // The colour of the menu it drops down from.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

// The item is told only if it still points to this dialog, so a newer value dialog stays
// registered.
VFilterDialog::~VFilterDialog()
{
    if (m_item && m_item->GetValueDialog() == this)
        m_item->SetValueDialog(nullptr);
}

QWidgetAction *VFilterDialog::CreateControl()
{
    auto *action = new QWidgetAction(nullptr);
    action->setDefaultWidget(this);
    if (m_item)
        m_item->SetValueDialog(this);
    // Exchange is pure virtual here and needs the controls of the derived class, so the first fill
    // happens now and not in the constructor.
    Exchange(false);
    return action;
}

void VFilterDialog::OnFilterChange()
{
    if (m_item)
        m_item->OnFilterChange();
}

// The controls are refilled last, from the criteria as the reset left them.
void VFilterDialog::OnFilterReset()
{
    CloseDropDowns();
    if (m_item)
        m_item->OnFilterReset();
    OnFilterChange();
    Exchange(false);
}

void VFilterDialog::OnCmdFilterUpdate()
{
    // A value that cannot be read leaves the drop-down open and reports no change.
    if (!Exchange(true))
        return;
    CloseDropDowns();
    OnFilterChange();
}

bool VFilterDialog::OnCmdMsg(int id, VCmdUI *update)
{
    if (id != 49132 && id != 49133)
        return false;
    if (update)
        update->Enable(true);
    else if (id == 49132)
        OnCmdFilterUpdate();
    else
        OnFilterReset();
    return true;
}

void VFilterDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape do not close the drop-down.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Accepting stops the key from going on to the parent widgets.
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Climbs the whole parent chain, so nested menus close too.
void VFilterDialog::CloseDropDowns()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *menu = qobject_cast<QMenu *>(w))
            menu->close();
}

QComboBox *VFilterDialog::NewValueCombo(const QString &name)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems({VFilterItem::s_lpszEmpty(), VFilterItem::s_lpszNull()});
    combo->setMinimumWidth(140);
    return combo;
}

// Either selected or text carries the value. Choosing the first entry gives 0 and an empty text;
// typing "ab" gives -1 and "ab".
VFilterComboState VFilterDialog::ReadCombo(const QComboBox *combo)
{
    VFilterComboState state;
    const int index = combo->currentIndex();
    state.text = combo->currentText();
    state.selected = index >= 0 && combo->itemText(index) == state.text ? index : -1;
    if (state.selected >= 0)
        state.text.clear();
    return state;
}

void VFilterDialog::WriteCombo(QComboBox *combo, const VFilterComboState &state)
{
    if (state.selected >= 0) {
        combo->setCurrentIndex(state.selected);
    } else {
        // Must come before setEditText, as an index of -1 clears the edit text.
        combo->setCurrentIndex(-1);
        combo->setEditText(state.text);
    }
}
