/*
 * Wizard page that lists the archives offered on the web, lets the user tick them and downloads
 * the ticked ones. m_list owns the data and the marks; the tree is a view that FillTree rebuilds,
 * each item carrying a number that leads back to the list. A tick travels from the tree through
 * onChanged into m_list, and the counters are then read from there. LoadList and SetList both
 * replace the list, refill the tree and show any failure, in that order.
 */
#include "VArchiviImportWizardDlgWeb.h"

#include "VArchiviCreate.h"
#include "VArchiviResource.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Item data: the index in the list, or the complement of the type for a group.
constexpr int kDataRole = Qt::UserRole;

// The path stays empty for a type that Find does not know, and the line is then shown without an
// icon.
QIcon webTypeIcon(int type)
{
    QString path;
    if (VArchiviCreate *kind = VArchiviCreate::Find(type))
        kind->ImageSmall(path);
    return path.isEmpty() ? QIcon() : QIcon(path);
}
} // namespace

VArchiviImportWizardDlgWeb::VArchiviImportWizardDlgWeb(QWidget *parent)
    : QWizardPage(parent)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlgWeb"));
    setTitle(VArchiviLoadString(15139));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setHeaderHidden(true);
    m_tree->header()->setStretchLastSection(true);
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setReadOnly(true);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("count"));
    m_size = new QLabel(this);
    m_size->setObjectName(QStringLiteral("size"));
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("failure"));
    m_failure->setWordWrap(true);
    m_failure->setTextFormat(Qt::PlainText);
    m_retry = new QPushButton(VArchiviLoadString(16977), this);
    m_retry->setObjectName(QStringLiteral("retry"));
    // Without this, Qt could let the retry button take the Enter key from the wizard's default
    // button.
    m_retry->setAutoDefault(false);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(VArchiviLoadString(16970), this), 0, 0, 1, 4);
    grid->addWidget(m_tree, 1, 0, 1, 2);
    grid->addWidget(new QLabel(VArchiviLoadString(16971), this), 0, 2, 1, 2);
    grid->addWidget(m_details, 1, 2, 1, 2);
    grid->addWidget(new QLabel(VArchiviLoadString(16972), this), 2, 0);
    grid->addWidget(m_count, 2, 1);
    grid->addWidget(new QLabel(VArchiviLoadString(16973), this), 2, 2);
    grid->addWidget(m_size, 2, 3);
    grid->addWidget(m_failure, 3, 0, 1, 3);
    grid->addWidget(m_retry, 3, 3, Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(1, 1);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // item is null when no line is current, which empties the details. For a group, Details
        // receives the negative number stored on it, such as -3 for type 2.
        m_details->setPlainText(item ? m_list.Details(item->data(0, kDataRole).toInt()) : QString());
    });
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) { onChanged(item); });
    connect(m_retry, &QPushButton::clicked, this, &VArchiviImportWizardDlgWeb::LoadList);
    showCounters();
    showFailure();
}

void VArchiviImportWizardDlgWeb::initializePage()
{
    // Coming back from a later page keeps the list and its marks.
    if (m_loaded)
        return;
    LoadList();
}

void VArchiviImportWizardDlgWeb::LoadList()
{
    // Set before the fetch, so a failed attempt counts as well: coming back to the page does not
    // ask the service again by itself.
    m_loaded = true;
    m_list.LoadArchiveList();
    FillTree();
    showFailure();
}

void VArchiviImportWizardDlgWeb::showFailure()
{
    const QString &why = m_list.LoadFailure();
    // Text 16976 is for a failure that left nothing to show, 48120 for one that left part of the
    // list; the reason is inserted into either.
    m_failure->setText(why.isEmpty() ? QString() : VArchiviLoadString(m_list.NothingListed() ? 16976 : 48120).arg(why));
    m_failure->setVisible(!why.isEmpty());
    m_retry->setVisible(!why.isEmpty());
}

void VArchiviImportWizardDlgWeb::SetList(const QList<VArchiviWebArchiveList::ArchivioInfo_t> &list, const QString &failure)
{
    // Keeps initializePage from fetching over the list given here when the page is shown later.
    m_loaded = true;
    m_list.SetList(list, failure);
    FillTree();
    showFailure();
}

void VArchiviImportWizardDlgWeb::FillTree()
{
    // Storing the index on a new line emits itemChanged before its check state is set. Without
    // this flag onChanged would take the line for unticked and pass that to m_list, losing the
    // mark.
    m_filling = true;
    m_tree->clear();
    const auto &list = m_list.List();
    for (const VArchiviWebArchiveList::Group &group : m_list.Groups()) {
        auto *groupItem = new QTreeWidgetItem(m_tree, {group.text});
        // The complement is negative for any type from 0 up, so it cannot be taken for an index:
        // type 0 gives -1, type 3 gives -4.
        groupItem->setData(0, kDataRole, ~group.type);
        // With the automatic tristate a click on the group's box sets the lines below it, and each
        // changed line reports through itemChanged itself.
        groupItem->setFlags(groupItem->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (int index : group.entries) {
            auto *item = new QTreeWidgetItem(groupItem, {list[index].ANome});
            item->setData(0, kDataRole, index);
            item->setIcon(0, webTypeIcon(group.type));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, list[index].checked ? Qt::Checked : Qt::Unchecked);
        }
        groupItem->setExpanded(true);
    }
    m_filling = false;
    // Needed here because onChanged was silent during the filling.
    showCounters();
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void VArchiviImportWizardDlgWeb::onChanged(QTreeWidgetItem *item)
{
    if (m_filling)
        return;
    const int index = item->data(0, kDataRole).toInt();
    // Groups follow their lines through the tree's own tristate; only the
    // archive lines count.
    if (index >= 0) {
        m_list.SetChecked(index, item->checkState(0) == Qt::Checked);
        showCounters();
    }
}

// Both texts are worked out by m_list from its marks, so this must follow each change to them.
void VArchiviImportWizardDlgWeb::showCounters()
{
    m_count->setText(m_list.CheckedCountText());
    m_size->setText(m_list.CheckedSizeText());
}

bool VArchiviImportWizardDlgWeb::validatePage()
{
    // What is listed and ticked is downloaded even when the rest of the
    // list did not come ("Riprova" asks for it); with nothing listed, Next
    // has nothing to download and asks for the list again.
    if (m_list.NothingListed()) {
        LoadList();
        // Stays on the page even if the list came this time, so that the user can see it and
        // choose before pressing Next again.
        return false;
    }
    return m_list.DownloadArchives();
}
