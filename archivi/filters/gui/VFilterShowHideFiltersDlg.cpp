/*
 * Lets the user tick which filters are shown, keeping the rules for listing, ticking all and
 * storing in the logic object. SetRecords builds the lines, each with its record's index; accept
 * sends indexes and ticks back to the logic, from which GetRecords reads. Call SetRecords before
 * exec; a cancelled dialog leaves the logic's records as they were set.
 */
#include "VFilterShowHideFiltersDlg.h"
#include "VArchiviResource.h"
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VFilterShowHideFiltersDlg::VFilterShowHideFiltersDlg(QWidget *parent)
    : QDialog(parent)
    , m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("showHideFiltersDlg"));
    setWindowTitle(VArchiviLoadString(15450));
    m_tree->setObjectName(QStringLiteral("tree9014"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    auto *tickAll = new QPushButton(VArchiviLoadString(15452), this);
    tickAll->setObjectName(QStringLiteral("button9013"));
    connect(tickAll, &QPushButton::clicked, this, &VFilterShowHideFiltersDlg::OnTickAll);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Our own text: Qt's would stay English where its translation is missing.
    buttons->button(QDialogButtonBox::Cancel)->setText(VArchiviLoadString(15465));
    // The slot is virtual, so OK ends up in the accept override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(VArchiviLoadString(15451), this));
    layout->addWidget(m_tree, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(tickAll);
    row->addStretch(1);
    row->addWidget(buttons);
    layout->addLayout(row);
    resize(340, 320);
}

VFilterShowHideFiltersDlg::~VFilterShowHideFiltersDlg() = default;

void VFilterShowHideFiltersDlg::SetRecords(const QList<VFilterStatusInfo> &records)
{
    m_logic.SetRecords(records);
    m_tree->clear();
    for (int index : m_logic.GetListed()) {
        auto *line = new QTreeWidgetItem(m_tree, {records[index].title});
        // Rows and records can differ in number: if only records 0 and 2 are listed, row 1 holds
        // index 2.
        line->setData(0, Qt::UserRole, index);
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        line->setCheckState(0, records[index].visible ? Qt::Checked : Qt::Unchecked);
    }
}

void VFilterShowHideFiltersDlg::OnTickAll()
{
    QList<bool> ticks;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        ticks.append(m_tree->topLevelItem(i)->checkState(0) == Qt::Checked);
    // The new ticks come back in row order; the list must not be longer than the tree, as each
    // entry's position is used as a row.
    ticks = VFilterShowHideFilters::TickAll(ticks);
    for (int i = 0; i < ticks.size(); ++i)
        m_tree->topLevelItem(i)->setCheckState(0, ticks[i] ? Qt::Checked : Qt::Unchecked);
}

void VFilterShowHideFiltersDlg::accept()
{
    QList<int> indexes;
    QList<bool> ticks;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        indexes.append(m_tree->topLevelItem(i)->data(0, Qt::UserRole).toInt());
        ticks.append(m_tree->topLevelItem(i)->checkState(0) == Qt::Checked);
    }
    // Stored before the base class closes the dialog, so that the records are ready when exec
    // returns.
    m_logic.Accept(indexes, ticks);
    QDialog::accept();
}
