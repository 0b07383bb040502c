/*
 * Shows who has rights on an archive and sends each user action to a VArchiviPermissionPage, which
 * owns the data. SetArchive comes first, then OnInitDialog, and OnApply hands over to the page at
 * the end. Choosing a list entry selects it in the page, whose grid the tree shows through the
 * model. When the page's entries change, its callback runs Refill, which rebuilds the list and
 * selects the first entry.
 */
#include "CPermissionDialog.h"
#include "CPermissionUserSelDialog.h"
#include "VArchiviPermissionGridModel.h"
#include "VArchiviPermissionPage.h"
#include "VArchiviResource.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

CPermissionDialog::CPermissionDialog(QWidget *parent)
    : QWidget(parent), m_page(std::make_unique<VArchiviPermissionPage>())
{
    setObjectName(QStringLiteral("CPermissionDialog"));
    setWindowTitle(QStringLiteral("Protezione"));
    // The model refers to the page's grid, so m_page must already exist; the initialiser list sees
    // to that.
    m_model = new VArchiviPermissionGridModel(m_page->Grid(), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_remove = new QPushButton(QStringLiteral("Rimuovi"), this);
    m_remove->setObjectName(QStringLiteral("remove"));
    m_add = new QPushButton(QStringLiteral("Aggiungi..."), this);
    m_add->setObjectName(QStringLiteral("add"));
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("grid"));
    m_tree->setModel(m_model);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->header()->setStretchLastSection(false);
    // Must follow setModel, as the header has no sections before it. The name column takes the
    // spare width, and the two tick columns start at 70 pixels.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->resizeSection(1, 70);
    m_tree->header()->resizeSection(2, 70);
    m_inherit = new QCheckBox(QStringLiteral("Eredita le autorizzazioni dall'oggetto padre"), this);
    m_inherit->setObjectName(QStringLiteral("inherit"));
    m_owner = new QLineEdit(this);
    m_owner->setObjectName(QStringLiteral("owner"));
    m_owner->setReadOnly(true);
    m_changeOwner = new QPushButton(QStringLiteral("Cambia..."), this);
    m_changeOwner->setObjectName(QStringLiteral("changeOwner"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Utenti e gruppi:"), this), 1, 0, 1, 3);
    layout->addWidget(m_list, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    layout->addLayout(buttons, 3, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Autorizzazioni:"), this), 4, 0, 1, 3);
    layout->addWidget(m_tree, 5, 0, 1, 3);
    layout->addWidget(m_inherit, 6, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Proprietario:"), this), 7, 0);
    layout->addWidget(m_owner, 7, 1);
    layout->addWidget(m_changeOwner, 7, 2);
    // Of the spare height the list gets one part and the rights tree two.
    layout->setRowStretch(2, 1);
    layout->setRowStretch(5, 2);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &CPermissionDialog::OnSelChange);
    connect(m_remove, &QPushButton::clicked, this, &CPermissionDialog::OnRemove);
    connect(m_add, &QPushButton::clicked, this, &CPermissionDialog::OnAdd);
    // Connected to clicked, not toggled: setChecked in UpdateControls emits only toggled, so
    // showing the page's state does not write it back.
    connect(m_inherit, &QCheckBox::clicked, this, &CPermissionDialog::OnInherit);
    connect(m_changeOwner, &QPushButton::clicked, this, &CPermissionDialog::OnChangeOwner);
    connect(m_tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        for (unsigned id : {unsigned(VArchiviPermissionGrid::cmdGrantSelected), unsigned(VArchiviPermissionGrid::cmdDenySelected)}) {
            QAction *action = menu.addAction(id == VArchiviPermissionGrid::cmdGrantSelected
                                                 ? QStringLiteral("Consenti selezionati")
                                                 : QStringLiteral("Nega selezionati"));
            // The command id travels with the action, so the choice does not depend on the
            // translated text or the menu order.
            action->setData(id);
            action->setEnabled(m_page->Grid().CanCommand(id, ChosenRows()));
        }
        // Null when the menu is closed without a choice; then nothing runs.
        if (QAction *chosen = menu.exec(m_tree->viewport()->mapToGlobal(at)))
            OnRowCommand(chosen->data().toUInt());
    });
    m_page->SetOnRefill([this] { Refill(); });
    resize(420, 520);
}

CPermissionDialog::~CPermissionDialog()
{
    // Members go before child widgets: m_page is destroyed while the tree and the model still
    // exist. Detaching the model here keeps the tree from reading rows of a grid that is gone.
    m_tree->setModel(nullptr);
}

void CPermissionDialog::SetArchive(VdbDatabase *database, long idArchivio, long type, bool readOnly)
{
    m_page->SetArchive(database, idArchivio, type, readOnly);
}

void CPermissionDialog::OnInitDialog()
{
    m_page->Init();
    m_owner->setText(m_page->GetOwner());
    UpdateControls();
    m_list->setFocus();
}

void CPermissionDialog::UpdateControls()
{
    // Read-only, the list and the grid still show who has which rights;
    // the grid's rows are not editable then.
    m_add->setEnabled(m_page->CanChangeList());
    m_remove->setEnabled(m_page->CanChangeList());
    m_inherit->setEnabled(!m_page->IsReadOnly());
    m_changeOwner->setEnabled(!m_page->IsReadOnly());
    m_inherit->setChecked(m_page->IsInherit());
}

void CPermissionDialog::Refill()
{
    // Keeps OnSelChange from passing a selection to the page while the list is only partly
    // rebuilt.
    m_filling = true;
    m_list->clear();
    const auto &entries = m_page->Entries();
    for (int i = 0; i < entries.size(); ++i) {
        auto *item = new QListWidgetItem(entries[i].name, m_list);
        // Each item keeps its index in Entries(), which the handlers pass back to the page. The
        // index holds only until the entries change, so every such change needs a Refill.
        item->setData(Qt::UserRole, i);
    }
    m_filling = false;
    UpdateControls();
    // Runs after m_filling is cleared, so that this selection reaches OnSelChange and the page
    // gets its first entry.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void CPermissionDialog::OnSelChange()
{
    if (m_filling)
        return;
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // -1 tells the page that no entry is chosen.
    m_page->Select(selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt());
    // A model reset collapses the tree, so it is opened again after each selection.
    m_tree->expandAll();
}

void CPermissionDialog::OnRemove()
{
    if (QListWidgetItem *item = m_list->currentItem())
        m_page->Remove(item->data(Qt::UserRole).toInt());
}

void CPermissionDialog::OnAdd()
{
    // Mode 1 offers groups as well as users; OnChangeOwner passes 0, as it takes users only.
    CPermissionUserSelDialog dlg(m_page->GetDatabase(), 1, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const int index = m_page->Add(dlg.GetName(), dlg.IsUser() != 0);
    if (index < 0)
        return;
    // Refill selects row 0, so the new entry is looked up afterwards by its stored index. If Add
    // returned 3, the item whose UserRole is 3 becomes current, and OnSelChange shows its rights.
    Refill();
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == index)
            m_list->setCurrentRow(i);
}

void CPermissionDialog::OnInherit()
{
    m_page->SetInherit(m_inherit->isChecked());
}

void CPermissionDialog::OnChangeOwner()
{
    QString owner;
    if (!VArchiviPermissionUserSelect(m_page->GetDatabase(), 0, owner, this))
        return;
    m_page->ChangeOwner(owner);
    // Read back from the page, so the field shows the owner the page holds rather than the name
    // picked.
    m_owner->setText(m_page->GetOwner());
}

void CPermissionDialog::OnRowCommand(unsigned command)
{
    m_page->Grid().RunCommand(command, ChosenRows());
}

QList<int> CPermissionDialog::ChosenRows() const
{
    QList<int> rows;
    // selectedRows gives one index per line, so a line is not counted once for each of its three
    // columns.
    for (const QModelIndex &index : m_tree->selectionModel()->selectedRows())
        rows << VArchiviPermissionGridModel::RowOf(index);
    // With nothing selected the command falls back to the current line; the result is empty only
    // when there is none either.
    if (rows.isEmpty() && m_tree->currentIndex().isValid())
        rows << VArchiviPermissionGridModel::RowOf(m_tree->currentIndex());
    return rows;
}

bool CPermissionDialog::OnApply()
{
    return m_page->Apply();
}
