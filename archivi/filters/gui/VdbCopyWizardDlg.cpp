/*
 * Shows the wizard's item tree with check boxes beside a preview of the current item, and keeps
 * the lines in step with the items. The constructor has the wizard build its items, makes a line
 * for each item shown, then selects the wizard's current one. The selection passes through Select,
 * whether it comes from a button or a click on a line; Select records it in the wizard before it
 * touches the tree, preview and buttons. Ticks take another path: the viewport's event filter
 * catches the press, the wizard changes its items, and the check marks are then copied onto the
 * lines.
 */
#include "VdbCopyWizardDlg.h"
#include "VArchiviResource.h"
#include "VEditorView.h"
#include "VText.h"
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include "VFilterCheckHit_p.h"
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <deque>

namespace {
VdbCopyWizard::Item *itemOf(const QTreeWidgetItem *line)
{
    // The line carries a bare pointer to an item that the wizard owns, so the wizard's items must
    // outlive the lines. No line, as when nothing is current, gives null.
    return line ? static_cast<VdbCopyWizard::Item *>(line->data(0, Qt::UserRole).value<void *>()) : nullptr;
}
} // namespace

VdbCopyWizardDlg::VdbCopyWizardDlg(VdbCopyWizard &wizard, QWidget *parent)
    : VResizableDialog(parent)
    , m_wizard(wizard)
    , m_tree(new QTreeWidget(this))
    , m_preview(new VEditorView(this))
    , m_back(new QPushButton(VArchiviLoadString(15462), this))
    , m_next(new QPushButton(VArchiviLoadString(15463), this))
{
    setObjectName(QStringLiteral("copyWizard"));
    SetPlacementName(QStringLiteral("Dedezov-VdbCopyWizard"));
    setWindowTitle(VArchiviLoadString(15461));
    m_tree->setObjectName(QStringLiteral("tree12114"));
    m_tree->setHeaderHidden(true);
    // Mouse presses in an item view arrive at its viewport, not at the tree itself, so the filter
    // has to sit there.
    m_tree->viewport()->installEventFilter(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->SetReadOnly(true);
    m_back->setObjectName(QStringLiteral("button1108"));
    m_next->setObjectName(QStringLiteral("button1109"));
    auto *finish = new QPushButton(VArchiviLoadString(15464), this);
    finish->setObjectName(QStringLiteral("button1"));
    auto *cancel = new QPushButton(VArchiviLoadString(15465), this);
    cancel->setObjectName(QStringLiteral("button2"));
    connect(m_back, &QPushButton::clicked, this, &VdbCopyWizardDlg::OnPrevious);
    connect(m_next, &QPushButton::clicked, this, &VdbCopyWizardDlg::OnNext);
    connect(finish, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &VdbCopyWizardDlg::OnSelectionChanged);
    // The two handlers switch a line between its open and closed picture. With a single image per
    // kind there is nothing to switch, and the icon set in LoadItems stays.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *line) {
        if (VdbCopyWizard::Item *item = itemOf(line); item && m_wizard.GetImagesPerKind() > 1)
            line->setIcon(0, Icon(m_wizard.GetImage(item->row, true)));
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *line) {
        if (VdbCopyWizard::Item *item = itemOf(line); item && m_wizard.GetImagesPerKind() > 1)
            line->setIcon(0, Icon(m_wizard.GetImage(item->row, false)));
    });
    // The tree above, the preview below; the buttons at the lower left.
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_tree);
    split->addWidget(m_preview);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(finish);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(520, 440);

    // The order matters: LoadItems walks the items that BuildItems makes, and Select finds its
    // line through the map that LoadItems fills.
    m_wizard.BuildItems();
    LoadItems();
    Select(m_wizard.GetCurrent());
}

QIcon VdbCopyWizardDlg::Icon(int image) const
{
    // An empty path gives a null icon, so the line is shown without a picture.
    const QString path = m_wizard.GetImages().value(image);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

void VdbCopyWizardDlg::LoadItems()
{
    m_tree->clear();
    // The tree has just deleted its lines, so the pointers kept here must go too, or LineOf would
    // return dead ones.
    m_lines.clear();
    // Breadth-first; an unticked item hides its whole subtree.
    std::deque<std::pair<VdbCopyWizard::Item *, QTreeWidgetItem *>> queue{{m_wizard.GetTop(), nullptr}};
    while (!queue.empty()) {
        // Copied, not bound by reference, because pop_front destroys the queue's front element.
        auto [item, parentLine] = queue.front();
        queue.pop_front();
        for (auto &child : item->children) {
            if (!child->ticked)
                continue;
            // The top item has no line of its own; its children become the root lines. With A
            // (child A1) and B below the top, the lines are made in the order A, B, A1.
            auto *line = parentLine ? new QTreeWidgetItem(parentLine) : new QTreeWidgetItem(m_tree);
            line->setText(0, VLimitString(m_wizard.OnTextItem(m_wizard.GetSource(), child->row)));
            line->setData(0, Qt::UserRole, QVariant::fromValue<void *>(child.get()));
            line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            line->setCheckState(0, Qt::Checked);
            line->setIcon(0, Icon(m_wizard.GetImage(child->row, false)));
            m_lines.insert(child.get(), line);
            queue.emplace_back(child.get(), line);
        }
    }
    m_tree->expandAll();
}

void VdbCopyWizardDlg::Select(VdbCopyWizard::Item *item)
{
    // Must come before setCurrentItem, which emits currentItemChanged: OnSelectionChanged then
    // finds the item already current and does not call Select a second time.
    m_wizard.SetCurrent(item);
    // An item left out by LoadItems has no line. It can still be current and previewed, with
    // nothing selected in the tree.
    QTreeWidgetItem *line = LineOf(item);
    if (line)
        m_tree->setCurrentItem(line);
    else
        m_tree->setCurrentItem(nullptr);
    const QByteArray rtf = item ? m_wizard.OnRtfItem(m_wizard.GetSource(), item->row) : QByteArray();
    if (rtf.isEmpty())
        m_preview->Empty();
    else
        m_preview->SetData(rtf);
    SetButtons();
}

void VdbCopyWizardDlg::SetButtons()
{
    // Both buttons are disabled when there is no current item; otherwise each depends on whether
    // the wizard finds a neighbour on that side.
    VdbCopyWizard::Item *current = m_wizard.GetCurrent();
    m_next->setEnabled(current && m_wizard.Next(current));
    m_back->setEnabled(current && m_wizard.Previous(current));
}

void VdbCopyWizardDlg::OnSelectionChanged()
{
    VdbCopyWizard::Item *item = itemOf(m_tree->currentItem());
    if (item && item != m_wizard.GetCurrent())
        Select(item);
}

void VdbCopyWizardDlg::OnNext()
{
    // The wizard is asked again instead of relying on the button's state, which is refreshed only
    // when Select runs.
    VdbCopyWizard::Item *next = m_wizard.Next(m_wizard.GetCurrent());
    if (!next) {
        accept(); // past the last step, as "Fine"
        return;
    }
    Select(next);
}

void VdbCopyWizardDlg::OnPrevious()
{
    if (VdbCopyWizard::Item *previous = m_wizard.Previous(m_wizard.GetCurrent()))
        Select(previous);
}

void VdbCopyWizardDlg::OnClickTree(QTreeWidgetItem *line)
{
    VdbCopyWizard::Item *item = itemOf(line);
    if (!item)
        return;
    // The line still shows its state from before the click, so the new tick is the opposite: a
    // checked line gives false.
    const bool tick = line->checkState(0) != Qt::Checked;
    m_wizard.Tick(item, tick);
    // The lines follow the items: the subtree, and the ancestors when ticked.
    QList<QTreeWidgetItem *> queue{line};
    // The list grows while it is walked, hence the index and the size read afresh at each turn. A
    // line with two childless children makes it grow from 1 to 3 entries.
    for (qsizetype i = 0; i < queue.size(); ++i) {
        queue[i]->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
        for (int c = 0; c < queue[i]->childCount(); ++c)
            queue.append(queue[i]->child(c));
    }
    // Unticking leaves the ancestors as they are, since their other children may still be wanted.
    if (tick)
        for (QTreeWidgetItem *up = line->parent(); up; up = up->parent())
            up->setCheckState(0, Qt::Checked);
}

bool VdbCopyWizardDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only a click on a check box counts; the control does not toggle it itself.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress)
        if (QTreeWidgetItem *line = VFilterCheckHit(m_tree, static_cast<QMouseEvent *>(event)->position().toPoint())) {
            OnClickTree(line);
            // The press is consumed here, so a click on a check box does not also move the
            // selection to that line.
            return true;
        }
    return VResizableDialog::eventFilter(watched, event);
}
