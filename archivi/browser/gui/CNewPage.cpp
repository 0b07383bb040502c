/*
 * Lets the user pick a model file by type and folder, with CNew holding the whole state and the
 * widgets only showing it. Choosing an item in the bar sets the current type in CNew, and FillList
 * then resets the table model and rebuilds the folder combo from what CNew reports. Two views, one
 * for icons or a plain list and one for details, share one model and one selection, so the
 * commands need not ask which is on show. CNew::Init has to run before the first fill. Work ends
 * with ModelChosen, sent by a double-click on a model or by browsing for a file.
 */
#include "CNewPage.h"
#include "VArchiviNames.h"
#include "VArchiviTypeIcon.h"
#include "CGfxOutBarCtrl.h"
#include "CTooltipListControl.h"

#include "CNew.h"
#include "VArchiviBrowserResource.h"
#include "VArchiviCreate.h"
#include "VArchiviImages.h"
#include "VFileDialog.h"
#include "VPrompt.h"
#include "VRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Images 18 and 19 have standard icons of the style; the others are numbered one above the icon
// table, so image 5 asks VArchiviGetIcon for 4.
QIcon typeIcon(int image)
{
    QStyle *style = QApplication::style();
    if (image == 19)
        return style->standardIcon(QStyle::SP_DirIcon);
    if (image == 18)
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    return VArchiviTypeIcon(VArchiviGetIcon(image - 1));
}

// The id is kept as a property because a Qt widget has no control number of its own. The tip is a
// string resource number, and the icon comes from the parent's style.
QToolButton *button(QWidget *parent, const char *name, int id, QStyle::StandardPixmap pixmap, int tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("controlId", id);
    b->setIcon(parent->style()->standardIcon(pixmap));
    b->setToolTip(VArchiviBrowserString(tip));
    b->setAutoRaise(true);
    return b;
}

} // namespace

// --- the list model -------------------------------------------------------------

CNewListModel::CNewListModel(CNew &page, QObject *parent) : QAbstractTableModel(parent), m_page(page) {}

// A valid parent is a cell, and cells have no children: answering 0 there keeps the table flat for
// the tree view that shows it too.
int CNewListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_page.Items().size());
}

int CNewListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant CNewListModel::data(const QModelIndex &index, int role) const
{
    // The items belong to CNew and can shrink before Reload is called, so an index a view still
    // holds may point past the end; it gets an empty value.
    if (!index.isValid() || index.row() >= m_page.Items().size())
        return {};
    const CNew::ListItem &item = m_page.Items().at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case 0:
            return item.name;
        case 1:
            return item.size;
        case 2:
            return item.typeText;
        case 3:
            return item.created;
        case 4:
            return item.modified;
        }
    }
    if (role == Qt::DecorationRole && index.column() == 0)
        return typeIcon(item.image);
    if (role == Qt::ToolTipRole && index.column() == 0) {
        const QString tip = m_page.GetToolTipText(index.row());
        // An invalid variant, not an empty string, tells the view that the row has no tip.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    return {};
}

// Renames through CNew, and only from column 0. A successful rename resets the model, so the index
// passed in is stale afterwards; a refused one leaves the rows untouched and returns false to the
// editor.
bool CNewListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0)
        return false;
    const bool renamed = m_page.Rename(index.row(), value.toString());
    if (renamed)
        Reload();
    return renamed;
}

Qt::ItemFlags CNewListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Renaming changes files: only where the settings may be changed.
    if (index.column() == 0 && VRegistry().CanModify())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant CNewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // In the order of the columns in data(): a column added or moved there has to be moved here,
    // in columnCount and in the width table of the page as well.
    static const int ids[] = {15469, 15371, 15264, 15470, 15471};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
        return VArchiviBrowserString(ids[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// The rows are read straight from CNew, so an empty reset is enough to make both views read them
// again. It also drops the selection and the current row: take what is needed from them before
// calling this.
void CNewListModel::Reload()
{
    beginResetModel();
    endResetModel();
}

// --- the page -------------------------------------------------------------------

CNewPage::CNewPage(CNew &page, const QString *modelsPath, QWidget *parent)
    : QWidget(parent), m_page(page), m_model(new CNewListModel(page, this))
{
    setObjectName(QStringLiteral("CNewPage"));
    m_bar = new CGfxOutBarCtrl(this);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setProperty("controlId", int(idBar));
    // Wide enough for the longest program's name beside a folder's arrow.
    int widest = 0;
    for (int program = 0; program <= 8; ++program)
        widest = qMax(widest, m_bar->fontMetrics().horizontalAdvance(VArchiviProgramName(program)));
    // 40 pixels are added to the longest name and the result is held at 150 or more: a name of 130
    // gives 170, one of 90 gives 150.
    m_bar->setMinimumWidth(qMax(150, widest + 40));
    QList<QIcon> large, small;
    // The place in the list is the image number the bar items carry, so the icons must be added in
    // order from 0, up to the two special ones at 18 and 19.
    for (int image = 0; image <= 19; ++image) {
        large << typeIcon(image);
        small << typeIcon(image);
    }
    m_bar->SetImageList(large, 2);
    m_bar->SetImageList(small, 1);

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("folders"));
    m_combo->setProperty("controlId", int(idCombo));
    m_up = button(this, "up", idUp, QStyle::SP_FileDialogToParent, 15504);
    m_browse = button(this, "browse", idBrowse, QStyle::SP_DialogOpenButton, 15511);
    m_icons = button(this, "viewIcons", idIcons, QStyle::SP_FileDialogContentsView, 15510);
    m_viewList = button(this, "viewList", idViewList, QStyle::SP_FileDialogListView, 15508);
    m_viewDetails = button(this, "viewDetails", idDetails, QStyle::SP_FileDialogDetailedView, 15509);
    // No button group ties these three together: SetViewStyle checks one and clears the others,
    // which also puts back the mark when the checked button is clicked again.
    for (QToolButton *b : {m_icons, m_viewList, m_viewDetails})
        b->setCheckable(true);

    m_views = new QStackedWidget(this);
    m_list = new QListView(m_views);
    m_list->setObjectName(QStringLiteral("models"));
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_details = new QTreeView(m_views);
    m_details->setObjectName(QStringLiteral("modelDetails"));
    m_details->setModel(m_model);
    // One selection for both views, so it survives a change of view and Selected can ask the list
    // alone. This must follow both setModel calls, since setModel gives a view a new selection
    // model.
    m_details->setSelectionModel(m_list->selectionModel());
    m_details->setRootIsDecorated(false);
    m_details->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const int widths[] = {160, 60, 140, 110, 110};
    for (int c = 0; c < 5; ++c)
        m_details->setColumnWidth(c, widths[c]);
    // Notes and descriptions as multi-line tool tips.
    new CTooltipListControl(m_list);
    new CTooltipListControl(m_details);
    m_views->addWidget(m_list);
    m_views->addWidget(m_details);
    // Both views answer to the same control id and the same slots, so a handler has to use
    // sender() where it matters which one was used.
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_details)}) {
        v->setProperty("controlId", int(idList));
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QAbstractItemView::doubleClicked, this, &CNewPage::OnDoubleClicked);
        connect(v, &QWidget::customContextMenuRequested, this, &CNewPage::OnContextMenu);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(m_combo, 1);
    for (QToolButton *b : {m_up, m_browse, m_icons, m_viewList, m_viewDetails})
        top->addWidget(b);
    auto *right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(m_views, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addLayout(right, 1);

    // The bar sends this while the call that caused it is still running, hence the flag that
    // silences it during FillBar. The item's data is the type number, stored unsigned and cast
    // back here.
    connect(m_bar, &CGfxOutBarCtrl::ItemSelected, this, [this](int item) {
        if (m_bFilling)
            return;
        m_page.SetCurrentType(int(m_bar->GetItemData(item)));
        FillList();
    });
    // A folder opened by the user starts on its first item. When FillBar opens one under the flag,
    // the item is left for FillBar to choose.
    connect(m_bar, &CGfxOutBarCtrl::FolderOpened, this, [this](int) {
        if (!m_bFilling)
            m_bar->SetSelectedItem(0);
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CNewPage::OnSelectionChanged);
    connect(m_up, &QToolButton::clicked, this, [this] {
        if (m_page.Up())
            FillList();
    });
    // activated comes from the user's choice alone, so the setCurrentIndex in FillList does not
    // lead back here. The index counts along the same chain FillList put in the combo, read afresh
    // and checked against its present length.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const auto chain = m_page.ComboFolders();
        if (index >= 0 && index < chain.size()) {
            m_page.EnterFolder(chain.at(index));
            FillList();
        }
    });
    connect(m_browse, &QToolButton::clicked, this, &CNewPage::OnBrowse);
    connect(m_icons, &QToolButton::clicked, this, [this] { SetViewStyle(0, true); });
    connect(m_viewList, &QToolButton::clicked, this, [this] { SetViewStyle(1, true); });
    connect(m_viewDetails, &QToolButton::clicked, this, [this] { SetViewStyle(2, true); });

    // Init comes after the widgets and connections are ready and before the fills, which read the
    // bar folders and items from the page.
    m_page.Init(modelsPath);
    const int style = VRegistry().GetProfileInt(QStringLiteral("Program"), QStringLiteral("NewArchiveListType"), 0);
    // A stored value outside 0 to 2, say 7, falls back to icons, and the setting is not written
    // back at this point.
    SetViewStyle(style >= 0 && style <= 2 ? style : 0, false);
    FillBar();
    FillList();
}

CNewPage::~CNewPage() = default;

// The list view serves both icons and list, so going from one to the other has to undo the sizes
// the former set. Only the details style brings the tree view to the front.
void CNewPage::SetViewStyle(int style, bool store)
{
    m_views->setCurrentIndex(style == 2 ? 1 : 0);
    if (style == 0) {
        m_list->setViewMode(QListView::IconMode);
        m_list->setIconSize(QSize(32, 32));
        m_list->setGridSize(QSize(96, 64));
        m_list->setWordWrap(true);
    } else {
        m_list->setViewMode(QListView::ListMode);
        m_list->setIconSize(QSize(16, 16));
        // An empty size turns the grid off; without it the 96 by 64 cells of the icon style would
        // stay in force here.
        m_list->setGridSize(QSize());
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(true);
    }
    m_list->setResizeMode(QListView::Adjust);
    // Icon mode by itself lets items be dragged about; Static keeps them where the layout puts
    // them.
    m_list->setMovement(QListView::Static);
    m_icons->setChecked(style == 0);
    m_viewList->setChecked(style == 1);
    m_viewDetails->setChecked(style == 2);
    if (store)
        VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("NewArchiveListType"), style);
}

// Rebuilds the bar in two stages. While folders and items are added the flag holds back the bar's
// signals; the final choice is made with the flag down, so that its signal can set the type and
// fill the list.
void CNewPage::FillBar()
{
    m_bFilling = true;
    m_bar->RemoveAllFolders();
    // -1 means that CNew named no open folder, and the last branch then opens the first one.
    int open = -1, selected = -1;
    const QList<CNew::BarFolder> folders = m_page.BarFolders(&open, &selected);
    for (const CNew::BarFolder &f : folders) {
        const int index = m_bar->AddFolder(f.name, quint32(f.data));
        for (const CNew::BarItem &item : f.items)
            m_bar->InsertItem(index, -1, item.text, item.image, quint32(item.data));
    }
    m_bFilling = false;
    if (open >= 0) {
        // The flag is raised for this one call: otherwise FolderOpened would select item 0 before
        // the wanted item is set just below.
        m_bFilling = true;
        m_bar->SetOpenFolder(open);
        m_bFilling = false;
        m_bar->SetSelectedItem(selected);
    } else if (!folders.isEmpty()) {
        // Left unguarded on purpose of the handler above: FolderOpened then selects the first
        // item.
        m_bar->SetOpenFolder(0);
    }
}

// Brings the list, the buttons and the combo in line with the current folder. It resets the model,
// so the selection is gone afterwards.
void CNewPage::FillList()
{
    m_model->Reload();
    m_up->setEnabled(m_page.CanUp());
    m_browse->setEnabled(m_page.CurrentFolder() != nullptr);
    m_combo->clear();
    const auto chain = m_page.ComboFolders();
    // Three spaces for each level show the depth: a chain of three folders is indented by 0, 3 and
    // 6. The last entry is the folder now open; an empty chain gives index -1, which selects
    // nothing.
    for (int i = 0; i < chain.size(); ++i)
        m_combo->addItem(style()->standardIcon(QStyle::SP_DirIcon), QString(i * 3, QLatin1Char(' ')) + chain.at(i)->info.name);
    m_combo->setCurrentIndex(int(chain.size()) - 1);
}

void CNewPage::OnSetActive()
{
    FillBar();
    FillList();
}

QList<int> CNewPage::Selected() const
{
    // The icon and list views select one cell of a row, the details view
    // all of them: a row counts once a cell of it is selected.
    QList<int> rows;
    for (const QModelIndex &i : m_list->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    // Sorted by row, so first() and last() in Command mean the topmost and the lowest row,
    // whatever the order of the clicks.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The current row counts only while it is selected: a Ctrl-click can unselect it and leave it
// current, and CNew is then told -1.
void CNewPage::OnSelectionChanged()
{
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    m_page.m_nSelected = current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void CNewPage::OnDoubleClicked(const QModelIndex &index)
{
    // 1 means the list has to be shown anew, 2 that a model is chosen and the owner may go on;
    // other results need nothing.
    switch (m_page.OnDoubleClick(index.row())) {
    case 1:
        FillList();
        break;
    case 2:
        emit ModelChosen();
        break;
    default:
        break;
    }
}

// Picks a file from outside the list, starting in the current folder. The path goes straight into
// m_strModel, and a cancelled dialog leaves the earlier model as it was.
void CNewPage::OnBrowse()
{
    if (!m_page.CurrentFolder())
        return;
    VArchiviCreate *kind = VArchiviCreate::Find(m_page.m_nCurrentType);
    // A type named X with extension abc gives the filter "X (*.abc)"; an unknown type gives no
    // filter.
    const QString filter = kind ? QStringLiteral("%1 (*.%2)").arg(kind->GetName(), kind->GetExtensionIO()) : QString();
    const QString file = VFileDialog::GetOpenFileName(nullptr, QString(), m_page.CurrentFolder()->info.path, filter);
    if (file.isEmpty())
        return;
    m_page.m_strModel = file;
    emit ModelChosen();
}

// The rows are read once at the start, because FillList clears the selection. False covers an
// empty selection, a refusal, a failure and an id not known here.
bool CNewPage::Command(int id)
{
    const QList<int> selected = Selected();
    switch (id) {
    case cmdRename:
        // One name is edited at a time, the topmost, and in the view on show. The text typed comes
        // back through CNewListModel::setData.
        if (selected.isEmpty())
            return false;
        (m_views->currentIndex() == 1 ? static_cast<QAbstractItemView *>(m_details) : m_list)
            ->edit(m_model->index(selected.first(), 0));
        return true;
    case cmdDelete: {
        if (selected.isEmpty())
            return false;
        const QString question = selected.size() == 1
                                     ? VArchiviBrowserString(15476) + m_page.Items().at(selected.first()).name + QStringLiteral("\"?")
                                     : VArchiviBrowserString(15475);
        if (VPrompt::Current().MessageBox(question, VPrompt::MB_OKCANCEL | VPrompt::MB_ICONQUESTION) != VPrompt::IDOK)
            return false;
        // The list is read again even when the deletion reports failure, so that it shows what is
        // there now.
        const bool ok = m_page.Delete(selected);
        FillList();
        return ok;
    }
    case cmdCut:
    case cmdCopy: {
        if (selected.isEmpty())
            return false;
        const QByteArray record = m_page.CopyRecord(id == cmdCut, selected.last());
        // The clipboard takes ownership of this object, so it must not be deleted here. The
        // private format is what Paste reads; the text is for other programs.
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(mimeType), record);
        mime->setText(CNew::RecordText(record));
        QApplication::clipboard()->setMimeData(mime);
        return true;
    }
    case cmdPaste: {
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        // Text alone is not enough: without a record in the private format there is nothing to
        // paste.
        if (!mime || !mime->hasFormat(QString::fromLatin1(mimeType)))
            return false;
        const bool ok = m_page.Paste(mime->data(QString::fromLatin1(mimeType)));
        FillList();
        return ok;
    }
    case cmdProperties:
        return !selected.isEmpty() && m_page.ShowProperties(selected.first());
    default:
        return false;
    }
}

void CNewPage::OnContextMenu(const QPoint &pos)
{
    // Without the right to change the settings no menu opens at all, Copy and Properties included.
    if (!VRegistry().CanModify())
        return;
    const QList<int> selected = Selected();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    // -2 marks a clipboard without a record of ours. Paste is then off and CanPaste is not asked.
    const int clipType = mime && mime->hasFormat(QString::fromLatin1(mimeType))
                             ? CNew::RecordType(mime->data(QString::fromLatin1(mimeType)))
                             : -2;
    QMenu menu(this);
    auto add = [&](const QString &text, int id, bool enabled) {
        QAction *a = menu.addAction(text);
        a->setData(id);
        a->setEnabled(enabled);
    };
    add(QStringLiteral("Taglia"), cmdCut, !selected.isEmpty());
    add(QStringLiteral("Copia"), cmdCopy, !selected.isEmpty());
    add(QStringLiteral("Incolla"), cmdPaste, clipType != -2 && m_page.CanPaste(selected, clipType));
    menu.addSeparator();
    add(QStringLiteral("Elimina"), cmdDelete, !selected.isEmpty());
    add(QStringLiteral("Rinomina"), cmdRename, !selected.isEmpty());
    add(QStringLiteral("Proprietà"), cmdProperties, !selected.isEmpty());
    // sender() is the view that was clicked, so this must run as the slot of a view's signal;
    // called directly there would be no sender to map from. Dismissing the menu gives null.
    QAction *chosen = menu.exec(static_cast<QWidget *>(sender())->mapToGlobal(pos));
    if (chosen)
        Command(chosen->data().toInt());
}
