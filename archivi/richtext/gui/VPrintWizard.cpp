/*
 * Runs the modal choice of a print command over a model that the caller owns. A static object
 * registers the dialog as the model's runner. Picking a source has the model load it, and the tree
 * is rebuilt from the model's item list. Each tree node carries its index in that list, and the OK
 * state, the icons and the final choice go back to the model through this index, so tree and list
 * have to be replaced together.
 */
#include "VPrintWizard.h"
#include "VArchiviImages.h"
#include "VArchiviResource.h"
#include "VCommandIcons.h"
#include "VException.h"
#include "VPrintWizardModel.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Constructed while the program or library loads, so it only stores the function; the dialog
// itself is made at each run. The runner gives 1 for an accepted dialog and 0 for any other
// ending.
struct InstallPicker {
    InstallPicker()
    {
        VPrintWizardSetRunner([](VPrintWizardModel &model) {
            VPrintWizard dialog(model, QApplication::activeWindow());
            return dialog.exec() == QDialog::Accepted ? 1 : 0;
        });
    }
} s_installPicker;

// A round mark in the colour a command of that kind gets in the text.
QIcon kindIcon(const QColor &color)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(color);
    p.setPen(color.darker(140));
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return QIcon(pm);
}

} // namespace

VPrintWizard::VPrintWizard(VPrintWizardModel &model, QWidget *parent) : VResizableDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("printWizard"));
    setWindowTitle(VArchiviLoadString(15750));
    SetPlacementName(QStringLiteral("VPrintWizard"));

    m_sources = new QComboBox(this);
    m_sources->setObjectName(QStringLiteral("sources"));
    for (const VPrintWizardModel::Source &s : model.GetSources()) {
        QIcon icon;
        // The archive source matches neither branch and keeps a null icon, which the next check
        // replaces with the style's file icon; any other icon that turns out null ends the same
        // way.
        if (s.id == VPrintWizardModel::SourceBuiltIn)
            icon = VCommandIcons::Icon(57607);
        else if (s.id != VPrintWizardModel::SourceArchive)
            icon = QIcon(VArchiviGetIcon(s.id));
        if (icon.isNull())
            icon = style()->standardIcon(QStyle::SP_FileIcon);
        m_sources->addItem(icon, s.name, s.id);
    }
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("commands"));
    m_tree->setHeaderHidden(true);
    m_ok = new QPushButton(VArchiviLoadString(15753), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(VArchiviLoadString(15754), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(VArchiviLoadString(15751), this), 0, 0);
    grid->addWidget(m_sources, 1, 0);
    grid->addWidget(new QLabel(VArchiviLoadString(15752), this), 2, 0);
    grid->addWidget(m_tree, 3, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 1);
    grid->setRowStretch(3, 1);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &VPrintWizard::updateOk);
    // A double click on a heading must not close the dialog, hence the test before accepting.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (m_model.CanChoose(item->data(0, Qt::UserRole).toInt()))
            accept();
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { updateImage(item, true); });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { updateImage(item, false); });
    connect(m_sources, &QComboBox::currentIndexChanged, this, &VPrintWizard::loadSource);

    m_sources->setCurrentIndex(model.GetStartSource());
    if (model.GetStartSource() < 0)
        loadSource(-1);
    resize(420, 460);
}

QIcon VPrintWizard::treeIcon(int image) const
{
    // Images 2 and 3 share one mark, 4 and 5 another, and an unlisted number gets a grey mark
    // instead of no icon.
    switch (image) {
    case 0: return style()->standardIcon(QStyle::SP_DirOpenIcon);
    case 1: return style()->standardIcon(QStyle::SP_DirClosedIcon);
    case 2:
    case 3: return kindIcon(QColor(0, 128, 0));
    case 4:
    case 5: return kindIcon(QColor(0, 0, 128));
    default: return kindIcon(QColor(150, 150, 150));
    }
}

void VPrintWizard::updateImage(QTreeWidgetItem *item, bool expanded)
{
    const int index = item->data(0, Qt::UserRole).toInt();
    item->setIcon(0, treeIcon(VPrintWizardModel::TreeImage(m_model.GetItems().at(index).kind, expanded)));
}

void VPrintWizard::loadSource(int index)
{
    m_tree->clear();
    // A failed load is reported and goes no further; the tree then shows whatever items the model
    // holds.
    try {
        m_model.LoadSource(index);
    } catch (const VException &e) {
        e.ReportError();
    }
    QList<QTreeWidgetItem *> made;
    const QList<VPrintWizardModel::Item> &items = m_model.GetItems();
    for (int i = 0; i < items.size(); ++i) {
        const VPrintWizardModel::Item &it = items.at(i);
        // A parent has to come before its children in the list, as made holds only the nodes built
        // so far. With parents -1, 0, 0 the first item becomes a top node and the next two hang
        // under made[0].
        auto *item = it.parent < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(made.at(it.parent));
        item->setText(0, it.text);
        item->setData(0, Qt::UserRole, i);
        item->setIcon(0, treeIcon(VPrintWizardModel::TreeImage(it.kind, false)));
        made.append(item);
    }
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // Needed for an empty list too: no node becomes current there, and OK has to go off.
    updateOk();
}

void VPrintWizard::updateOk()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    m_ok->setEnabled(item && m_model.CanChoose(item->data(0, Qt::UserRole).toInt()));
}

void VPrintWizard::accept()
{
    // The model makes the choice here and may refuse it; the dialog then stays open, as it does
    // when no node is current.
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !m_model.Choose(item->data(0, Qt::UserRole).toInt()))
        return;
    VResizableDialog::accept();
}
