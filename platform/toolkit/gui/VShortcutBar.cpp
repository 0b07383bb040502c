/*
 * Shows a shortcut model as a caption, a client area and a block of buttons. The outer layout
 * keeps them at places 0, 1 and 2: SetClient swaps only the middle entry and Rebuild only the
 * last, so each relies on that order. A click goes through Clicked to Select, which changes the
 * model first and then brings the buttons and the caption into line.
 */
#include "VShortcutBar.h"
#include "VCommandIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

VShortcutBar::VShortcutBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VShortcutBar"));
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("shortcut-caption"));
    QFont bold = m_header->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_header->setFont(bold);
    m_header->setMargin(6);
    m_header->setAutoFillBackground(true);
    m_header->setBackgroundRole(QPalette::Mid);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_header);
    m_layout->addStretch(1);
    Rebuild();
}

void VShortcutBar::Rebuild()
{
    // Deleting the block removes its buttons, their connections and its entry in the outer layout,
    // so the new block can be appended as the last entry.
    delete m_items;
    m_items = new QWidget(this);
    auto *lines = new QVBoxLayout(m_items);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    auto *icons = new QHBoxLayout;
    icons->setContentsMargins(4, 2, 4, 2);
    icons->addStretch(1);
    const int shown = m_model.GetVisibleLines();
    for (int i = 0; i < m_model.GetCount(); ++i) {
        const VShortcutBarModel::Item &item = m_model.GetItem(i);
        auto *button = new QToolButton(m_items);
        button->setObjectName(QStringLiteral("shortcut%1").arg(item.id));
        button->setIcon(VCommandIcons::Icon(item.iconId));
        button->setToolTip(item.tooltip);
        button->setCheckable(true);
        button->setChecked(item.id == m_model.GetSelected());
        button->setAutoRaise(i >= shown);
        // The lambda keeps a copy of the id, because the item reference ends with this pass of the
        // loop.
        const long id = item.id;
        // A button acts when the left button is released over it.
        connect(button, &QToolButton::clicked, this, [this, id] { Clicked(id); });
        // With 3 visible lines and 5 items, items 0 to 2 become full lines and items 3 and 4
        // become icons.
        if (i < shown) {
            button->setText(item.caption);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            button->setMinimumHeight(28);
            QFont bold = button->font();
            bold.setBold(true);
            button->setFont(bold);
            lines->addWidget(button);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            icons->addWidget(button);
        }
    }
    lines->addLayout(icons);
    m_layout->addWidget(m_items);
    const int selected = m_model.FindItem(m_model.GetSelected());
    m_header->setText(selected >= 0 ? m_model.GetItem(selected).caption : QString());
}

void VShortcutBar::SetClient(QWidget *client)
{
    if (m_client == client)
        return;
    // The place below the caption: a stretch while there is no client
    // (deleting the layout's item leaves its widget alone).
    delete m_layout->takeAt(1);
    // A client laid out here remains a child of the bar after its layout entry is gone; unless
    // hidden, it would stay on screen over the new one.
    if (m_client)
        m_client->hide();
    m_client = client;
    if (m_client) {
        m_layout->insertWidget(1, m_client, 1);
        m_client->show();
    } else {
        m_layout->insertStretch(1, 1);
    }
}

bool VShortcutBar::Select(long id)
{
    // An id the model refuses leaves the buttons and the caption as they were.
    if (!m_model.Select(id))
        return false;
    for (QToolButton *b : m_items->findChildren<QToolButton *>())
        b->setChecked(b->objectName() == QStringLiteral("shortcut%1").arg(id));
    m_header->setText(m_model.GetItem(m_model.FindItem(id)).caption);
    return true;
}

void VShortcutBar::Clicked(long id)
{
    // Compared before Select, which moves the model's selection and would make the two ids equal.
    const bool changed = m_model.GetSelected() != id;
    // Called even when the item is already selected: the click has just unchecked its checkable
    // button, and Select sets the check marks again from the id.
    Select(id);
    if (changed)
        emit itemSelected(id);
}
