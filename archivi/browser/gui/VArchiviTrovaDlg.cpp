/*
 * Searches the catalogue by name and type, lists the hits and lets a double-click pick one. The
 * hits stay in m_find, which belongs to the caller; OnSearch copies them into the tree in the same
 * order. A row is tied to its hit by position alone, so the rows must keep the order of Hits(), or
 * Pick would be given the wrong one.
 */
#include "VArchiviTrovaDlg.h"
#include "VArchiviTypeIcon.h"

#include "VArchiviBrowserResource.h"
#include "VArchiviImages.h"
#include "VArchiviTrovaList.h"
#include "VColumnFit.h"
#include "VCutLabelTip.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {
// Image 0 is the folder; other numbers are an archive type plus 3, which is taken off again for
// VArchiviGetIcon: image 8 asks for the icon of type 5.
QIcon trovaIcon(int image)
{
    QStyle *style = QApplication::style();
    if (image == 0)
        return style->standardIcon(QStyle::SP_DirIcon);
    return VArchiviTypeIcon(VArchiviGetIcon(image - 3));
}
} // namespace

VArchiviTrovaDlg::VArchiviTrovaDlg(VArchiviTrovaList &find, QWidget *parent) : VResizableDialog(parent), m_find(find)
{
    setObjectName(QStringLiteral("VArchiviTrovaDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VArchiviTrovaDlg"));
    setWindowTitle(VArchiviBrowserString(15513));
    auto *nameLabel = new QLabel(VArchiviBrowserString(15514), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    nameLabel->setBuddy(m_name);
    auto *typeLabel = new QLabel(VArchiviBrowserString(15502), this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("type"));
    typeLabel->setBuddy(m_type);
    // Type 255 gets the folder picture, the others their type plus 3 as trovaIcon expects. The
    // type itself goes along as the item's data, where OnSearch reads it.
    for (const VArchiviTrovaList::TypeEntry &e : VArchiviTrovaList::TypeEntries())
        m_type->addItem(trovaIcon(e.type == 255 ? 0 : e.type + 3), e.text, e.type);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setRootIsDecorated(false);
    // The columns follow the order in which OnSearch fills a row: name, path, type, date.
    m_list->setHeaderLabels({VArchiviBrowserString(15005), VArchiviBrowserString(15263), VArchiviBrowserString(15264),
                             VArchiviBrowserString(15265)});
    const int widths[] = {150, 150, 80, 100};
    for (int c = 0; c < 4; ++c)
        m_list->setColumnWidth(c, widths[c]);
    // The hits' names and paths whole while the room holds them; else the
    // date and the type stay whole and a name or path loses its middle,
    // whole in its tip.
    m_list->setTextElideMode(Qt::ElideMiddle);
    VCutLabelTip::Install(m_list);
    VColumnFit::Attach(m_list);
    m_search = new QPushButton(VArchiviBrowserString(15552), this);
    m_search->setObjectName(QStringLiteral("IDOK"));
    // As the default button it answers Return in the name field: that starts a search and leaves
    // the dialog open.
    m_search->setDefault(true);
    auto *cancel = new QPushButton(VArchiviBrowserString(15503), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(m_search, 0, 2);
    layout->addWidget(typeLabel, 1, 0);
    layout->addWidget(m_type, 1, 1);
    layout->addWidget(cancel, 1, 2);
    layout->addWidget(m_list, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);

    connect(m_search, &QPushButton::clicked, this, &VArchiviTrovaDlg::OnSearch);
    connect(cancel, &QPushButton::clicked, this, &VArchiviTrovaDlg::reject);
    // The row's position is the hit's number: the third row passes 2. If Pick refuses, the dialog
    // stays open.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && m_find.Pick(m_list->indexOfTopLevelItem(item)))
            VResizableDialog::accept();
    });
    // Room for a hit's name and path beside its type and date.
    resize(760, 400);
    m_name->setFocus();
}

VArchiviTrovaDlg::~VArchiviTrovaDlg() = default;

void VArchiviTrovaDlg::OnSearch()
{
    // Old rows left in place would shift the positions given to Pick: after three of them the
    // first new hit would count as 3.
    m_list->clear();
    // With nothing selected in the box its data is invalid; 255 is passed then, not the 0 that
    // toInt() would give.
    m_find.Search(m_name->text(), m_type->currentData().isValid() ? m_type->currentData().toInt() : 255);
    for (const VArchiviTrovaList::Hit &hit : m_find.Hits()) {
        auto *item = new QTreeWidgetItem(m_list, {hit.shownName, hit.shownPath, hit.typeText, hit.date});
        item->setIcon(0, trovaIcon(hit.image));
    }
}

void VArchiviTrovaDlg::Install()
{
    // The dialog lives for one run, while the find object outlives it and keeps its hits. True
    // means that a hit was picked, as only the double-click accepts the dialog here.
    VArchiviTrovaList::SetRunner([](VArchiviTrovaList &find) {
        VArchiviTrovaDlg dlg(find, QApplication::activeWindow());
        return dlg.exec() == QDialog::Accepted;
    });
}
