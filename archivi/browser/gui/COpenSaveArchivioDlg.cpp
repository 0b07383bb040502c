/*
 * Shows the folders, jobs and archives of a database and lets the user open, name or manage them,
 * either as a window of its own or as a page of a wizard sheet. COpenSaveArchivio holds the place,
 * the rows and the result; the widgets pass it each action and Refresh then shows its new state.
 * Going the other way, a change of selection writes the chosen ids into m_aSelected, which the
 * commands work on. Menus, keys and several buttons meet in OnCmdMsg, which either reports a
 * command's state or runs it. Install must be called once beforehand to connect the windows with
 * the code that asks for them.
 */
#include "COpenSaveArchivioDlg.h"
#include "VArchiviTypeIcon.h"
#include "CArchivioNewSheetDlg.h"
#include "CTooltipListControl.h"
#include "VColumnFit.h"
#include "VArchiviTrovaDlg.h"

#include "CArchivioNewSheet.h"
#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioCommands.h"
#include "VArchiviPropertyDlg.h"
#include "VRecycledArcDialog.h"
#include "VRecycledArcList.h"
#include "VArchiviStartup.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VdbDatabase.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include "VArchiviBrowserResource.h"
#include "VArchiviCreate.h"
#include "VArchiviImages.h"
#include "VCmdUI.h"
#include "VDate.h"
#include "VRegistry.h"
#include "VCommand.h"
#include "VPromptNotice.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The three fixed images are tested first; what remains is an archive type shifted up by
// ImageType, which is taken off again to find its icon.
QIcon imageIcon(int image)
{
    QStyle *style = QApplication::style();
    if (image == COpenSaveArchivio::ImageFolder)
        return style->standardIcon(QStyle::SP_DirIcon);
    if (image == COpenSaveArchivio::ImageLavoro)
        return VArchiviJobIcon();
    if (image == COpenSaveArchivio::ImageDatabase)
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    return VArchiviTypeIcon(VArchiviGetIcon(image - COpenSaveArchivio::ImageType));
}

// The look-in entries: each level indented below the one above it.
class LookInDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // The row number serves as the depth, since FillLookIn adds one entry for each level: row
        // 3 is drawn 24 pixels to the right. The option is copied because the one passed in is
        // const.
        o.rect.adjust(8 * index.row(), 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

// The id kept as a property is read back when the button is clicked and passed to OnCmdMsg. The
// tip is cut to 80 characters.
QToolButton *toolButton(QWidget *parent, const char *name, int id, QStyle::StandardPixmap pixmap, int tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("controlId", id);
    b->setIcon(parent->style()->standardIcon(pixmap));
    b->setToolTip(VArchiviBrowserString(tip).left(80));
    b->setAutoRaise(true);
    return b;
}

} // namespace

// --- the list model -------------------------------------------------------------

COpenSaveListModel::COpenSaveListModel(COpenSaveArchivio &page, QObject *parent) : QAbstractTableModel(parent), m_page(page) {}

int COpenSaveListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_page.Rows().size());
}

int COpenSaveListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant COpenSaveListModel::data(const QModelIndex &index, int role) const
{
    // The rows belong to the page and may have changed since a view took its index, so a row past
    // the end gives an empty value instead of a failed at().
    if (!index.isValid() || index.row() >= m_page.Rows().size())
        return {};
    const COpenSaveArchivio::Row &row = m_page.Rows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return row.name;
        case 1:
            // A folder has no archive type, so its cell stays blank.
            return row.IsFolder() ? QString() : row.typeText;
        case 2:
            return VDate(row.creation, VDateShort());
        case 3:
            return row.note;
        }
        break;
    case Qt::EditRole:
        // The name box of a rename opens on the current name.
        return index.column() == 0 ? QVariant(row.name) : QVariant();
    case Qt::DecorationRole:
        return index.column() == 0 ? imageIcon(row.image) : QVariant();
    case Qt::ToolTipRole:
        // An invalid variant means no tip at all. The tip is the same in whichever column the
        // mouse rests.
        return row.tip.isEmpty() ? QVariant() : QVariant(row.tip);
    case Qt::ForegroundRole:
        // Rows marked as cut are drawn in the colour of disabled text; the others fall through to
        // the view's own colour.
        if (row.cut)
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        break;
    case Qt::UserRole:
        return qlonglong(row.id);
    }
    return {};
}

QVariant COpenSaveListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The four titles have consecutive numbers, in column order: column 2, the creation date,
    // takes 15479. A new column needs a string at the right place in that run.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return VArchiviBrowserString(15477 + section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Makes the views read the page's rows again. Row numbers, selection and current row do not
// outlive it, so callers keep the id and look it up with RowOf.
void COpenSaveListModel::Reload()
{
    beginResetModel();
    endResetModel();
}

// 0 stands for no row, as it does in m_lRenaming and CurrentId, and answers a negative row or one
// past the end.
long COpenSaveListModel::IdAt(int row) const
{
    return row >= 0 && row < m_page.Rows().size() ? m_page.Rows().at(row).id : 0;
}

// A name can be edited only while its id is the pending one in m_lRenaming; with 0 there, every
// row is read-only.
Qt::ItemFlags COpenSaveListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0 && m_lRenaming && IdAt(index.row()) == m_lRenaming)
        f |= Qt::ItemIsEditable;
    return f;
}

// Passes the typed text to the window instead of storing it, and only for the row whose rename is
// pending. False is returned even then, so the view keeps the old name until the rows are read
// again.
bool COpenSaveListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The name comes from the catalogue once stored, never from the edit.
    if (role == Qt::EditRole && index.isValid() && m_onRenamed && IdAt(index.row()) == m_lRenaming)
        m_onRenamed(m_lRenaming, value.toString());
    return false;
}

// Finds where an id stands now, after a sort or a refill; -1 when it is no longer in the list,
// which callers have to expect.
int COpenSaveListModel::RowOf(long id) const
{
    for (int i = 0; i < m_page.Rows().size(); ++i)
        if (m_page.Rows().at(i).id == id)
            return i;
    return -1;
}

// --- the window -----------------------------------------------------------------

COpenSaveArchivioDlg::COpenSaveArchivioDlg(COpenSaveArchivio &page, bool wizard, QWidget *parent)
    : VResizableDialog(parent), m_page(page), m_bWizard(wizard), m_model(new COpenSaveListModel(page, this))
{
    setObjectName(QStringLiteral("COpenSaveArchivioDlg"));
    // A dialog is a window of its own by default; as a page it has to be a plain child of the
    // sheet. Only the free window gets a placement name.
    if (wizard)
        setWindowFlags(Qt::Widget);
    else
        SetPlacementName(QStringLiteral("ArchiviOpenSave"));

    auto *lookInLabel = new QLabel(VArchiviBrowserString(15500), this);
    m_lookIn = new QComboBox(this);
    m_lookIn->setObjectName(QStringLiteral("lookIn"));
    m_lookIn->setItemDelegate(new LookInDelegate(m_lookIn));
    lookInLabel->setBuddy(m_lookIn);
    m_up = toolButton(this, "up", idUp, QStyle::SP_FileDialogToParent, 15504);
    m_database = toolButton(this, "database", idDatabase, QStyle::SP_DriveHDIcon, 15505);
    m_new = toolButton(this, "new", idNew, QStyle::SP_FileDialogNewFolder, 15506);
    m_recycle = toolButton(this, "recycle", idRecycle, QStyle::SP_TrashIcon, 15507);
    m_viewList = toolButton(this, "viewList", idViewList, QStyle::SP_FileDialogListView, 15508);
    m_viewDetails = toolButton(this, "viewDetails", idViewDetails, QStyle::SP_FileDialogDetailedView, 15509);
    m_viewList->setCheckable(true);
    m_viewDetails->setCheckable(true);

    m_views = new QStackedWidget(this);
    m_list = new QListView(m_views);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setModel(m_model);
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    // No click or key opens the name box by itself: an edit starts from StartRename, which marks
    // the row as editable first.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_details = new QTreeView(m_views);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setModel(m_model);
    // Shared, so that a change of view keeps the selection and one connection serves both. It has
    // to come after both setModel calls, which would each replace it.
    m_details->setSelectionModel(m_list->selectionModel());
    m_details->setRootIsDecorated(false);
    m_details->setItemsExpandable(false);
    m_details->setUniformRowHeights(true);
    m_details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The page does the sorting, not the view, so the headings are made clickable by hand and the
    // view's own sort indicator stays off.
    m_details->header()->setSectionsClickable(true);
    m_details->header()->setSortIndicatorShown(false);
    const int widths[] = {150, 80, 100, 200};
    for (int c = 0; c < 4; ++c)
        m_details->setColumnWidth(c, widths[c]);
    VColumnFit::Attach(m_details);
    // Notes and descriptions as multi-line tool tips.
    new CTooltipListControl(m_list);
    new CTooltipListControl(m_details);
    m_views->addWidget(m_list);
    m_views->addWidget(m_details);
    // In the list's place when the catalogue could not be read: why, and
    // a button that reads it again (the server may be back).
    m_tableErrorPane = new QFrame(this);
    m_tableErrorPane->setObjectName(QStringLiteral("tableErrorPane"));
    m_tableErrorPane->setFrameShape(QFrame::StyledPanel);
    m_tableError = new QLabel(m_tableErrorPane);
    m_tableError->setObjectName(QStringLiteral("tableError"));
    m_tableError->setWordWrap(true);
    m_tableError->setAlignment(Qt::AlignCenter);
    m_tableError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_retry = new QPushButton(VArchiviBrowserString(48112), m_tableErrorPane);
    m_retry->setObjectName(QStringLiteral("retry"));
    // Keeps Enter for the confirm button: a push button in a dialog would otherwise become the
    // default when it has the focus.
    m_retry->setAutoDefault(false);
    // Refresh decides from the new error text whether the pane stays or the list comes back.
    connect(m_retry, &QPushButton::clicked, this, [this] { VCommand::Run([this] { m_page.Retry(); Refresh(); }); });
    auto *errorLayout = new QVBoxLayout(m_tableErrorPane);
    errorLayout->addStretch();
    errorLayout->addWidget(m_tableError);
    errorLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    m_tableErrorPane->hide();
    // The call comes from inside setData, while the view is still closing its name box, and
    // OnRenamed resets the model. Waiting for the event loop lets the view finish first. The id
    // and text are copied because closeEditor clears m_lRenaming in the meantime, and the timer is
    // dropped if the window is destroyed.
    m_model->m_onRenamed = [this](long id, const QString &text) { QTimer::singleShot(0, this, [this, id, text] { OnRenamed(id, text); }); };
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_details)}) {
        view->setProperty("controlId", int(idList));
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Keys arrive at the view and drops at its viewport, so the filter has to sit on both.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->viewport()->setAcceptDrops(true);
        connect(view, &QAbstractItemView::doubleClicked, this, &COpenSaveArchivioDlg::OnDoubleClicked);
        connect(view, &QWidget::customContextMenuRequested, this, &COpenSaveArchivioDlg::OnContextMenu);
        // Escape ends the name box without a name: no rename is pending.
        connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { m_model->m_lRenaming = 0; });
    }

    auto *nameLabel = new QLabel(VArchiviBrowserString(15501), this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setProperty("controlId", int(idName));
    nameLabel->setBuddy(m_name);
    m_nameMenu = new QToolButton(this);
    m_nameMenu->setObjectName(QStringLiteral("nameMenu"));
    m_nameMenu->setText(QStringLiteral("..."));
    m_nameMenu->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_nameMenu);
    menu->addAction(QStringLiteral("Ultimo archivio creato"))->setData(int(cmdLastCreated));
    menu->addAction(QStringLiteral("Genera numero progressivo"))->setData(int(cmdProgressive));
    connect(menu, &QMenu::triggered, this, [this](QAction *a) { OnCmdMsg(a->data().toInt(), nullptr); });
    m_nameMenu->setMenu(menu);
    const unsigned mode = page.GetMode();
    // The helpers for making up a name are shown only in the two modes where a new name may be
    // given.
    m_nameMenu->setVisible(mode == COpenSaveArchivio::ModeSave || mode == COpenSaveArchivio::ModeSelectCreate);

    auto *typeLabel = new QLabel(VArchiviBrowserString(15502), this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("type"));
    m_type->setProperty("controlId", int(idType));
    typeLabel->setBuddy(m_type);

    // The titles follow one another in the order of the modes: mode 2 takes string 15483. The same
    // text serves as button label and window title.
    const QString title = VArchiviBrowserString(15481 + int(mode));
    m_ok = new QPushButton(title, this);
    m_ok->setObjectName(QStringLiteral("IDOK"));
    m_ok->setDefault(true);
    // Stays off until OnNameChanged sees some text.
    m_ok->setEnabled(false);
    m_cancel = new QPushButton(VArchiviBrowserString(15503), this);
    m_cancel->setObjectName(QStringLiteral("IDCANCEL"));

    auto *top = new QHBoxLayout;
    top->addWidget(lookInLabel);
    top->addWidget(m_lookIn, 1);
    for (QToolButton *b : {m_up, m_database, m_new, m_recycle, m_viewList, m_viewDetails})
        top->addWidget(b);
    auto *bottom = new QGridLayout;
    bottom->addWidget(nameLabel, 0, 0);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(2);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_nameMenu);
    bottom->addLayout(nameRow, 0, 1);
    bottom->addWidget(m_ok, 0, 2);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(m_type, 1, 1);
    bottom->addWidget(m_cancel, 1, 2);
    bottom->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_views, 1);
    layout->addWidget(m_tableErrorPane, 1);
    layout->addLayout(bottom);
    // The sheet brings its own buttons and margins, so the page hides its pair. Both still exist,
    // and OnOK and OnNameChanged can use them in either form.
    if (wizard) {
        m_ok->hide();
        m_cancel->hide();
        layout->setContentsMargins(0, 0, 0, 0);
    } else {
        setWindowTitle(title);
    }

    // Each command of the browser is one: a failure of its database (a
    // server gone) is told once and leaves the browser usable.
    connect(m_ok, &QPushButton::clicked, this, [this] { VCommand::Run([this] { OnOK(); }); });
    connect(m_cancel, &QPushButton::clicked, this, &COpenSaveArchivioDlg::reject);
    connect(m_name, &QLineEdit::textChanged, this, &COpenSaveArchivioDlg::OnNameChanged);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &COpenSaveArchivioDlg::OnSelectionChanged);
    connect(m_details->header(), &QHeaderView::sectionClicked, this, [this](int column) { VCommand::Run([this, column] {
        // Sorting moves the rows, so the current one is remembered by id, looked up after the
        // reset and made current again. An id of 0 or one no longer listed leaves no current row.
        const long id = CurrentId();
        m_page.SortByColumn(column);
        m_model->Reload();
        const int row = m_model->RowOf(id);
        if (row >= 0)
            m_details->setCurrentIndex(m_model->index(row, 0));
    }); });
    connect(m_up, &QToolButton::clicked, this, [this] { VCommand::Run([this] {
        if (m_page.Up())
            Refresh();
    }); });
    connect(m_lookIn, &QComboBox::activated, this, [this](int index) { VCommand::Run([this, index] {
        // The last level is the one already open, so choosing it does nothing: with three levels,
        // 0 and 1 move up and 2 is ignored.
        if (index < m_page.Levels().size() - 1) {
            m_page.LookIn(index);
            Refresh();
        }
    }); });
    // The entry's data is the type, which need not equal its place in the combo. The list is shown
    // again only if the page reports a change.
    connect(m_type, &QComboBox::activated, this, [this](int index) { VCommand::Run([this, index] {
        if (m_page.SetCurrentType(m_type->itemData(index).toInt()))
            Refresh();
    }); });
    connect(m_viewList, &QToolButton::clicked, this, [this] { SetViewStyle(0, true); });
    connect(m_viewDetails, &QToolButton::clicked, this, [this] { SetViewStyle(1, true); });
    for (QToolButton *b : {m_new, m_recycle, m_database})
        connect(b, &QToolButton::clicked, this, [this, b] { VCommand::Run([this, b] { OnCmdMsg(b->property("controlId").toInt(), nullptr); }); });

    // The catalogue is read here for the first time, under a wait cursor, once the widgets are
    // connected; the Refresh below then shows the result.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_page.Init();
    QApplication::restoreOverrideCursor();
    const int style = VRegistry().GetProfileInt(QStringLiteral("Program"), QStringLiteral("OpenArchiveListType"), 0);
    // A stored value other than 1 counts as the list view, and nothing is written back at this
    // point.
    SetViewStyle(style == 1 ? 1 : 0, false);
    // Setting the text runs OnNameChanged, so a name supplied beforehand also enables the confirm
    // button.
    if (!m_bWizard && !m_page.m_strName.isEmpty())
        m_name->setText(m_page.m_strName);
    Refresh();
    resize(600, 400);
    m_name->setFocus();
}

COpenSaveArchivioDlg::~COpenSaveArchivioDlg() = default;

// Clearing and refilling does not send activated, so the type is not set again by this. Each entry
// carries its type as data for the handler that reads the user's choice.
void COpenSaveArchivioDlg::FillTypeCombo()
{
    m_type->clear();
    for (const COpenSaveArchivio::TypeEntry &e : m_page.TypeEntries())
        m_type->addItem(imageIcon(e.image), e.text, e.type);
    m_type->setCurrentIndex(m_page.CurrentTypeEntry());
    m_type->setEnabled(m_page.IsTypeComboEnabled());
}

// Shows the path from the database down to the open folder: level 0 is the database, and each
// deeper one is a job or a folder. The last entry becomes current; with no levels the index is -1
// and nothing is chosen.
void COpenSaveArchivioDlg::FillLookIn()
{
    m_lookIn->clear();
    const auto &levels = m_page.Levels();
    for (int k = 0; k < levels.size(); ++k) {
        const int image = k == 0 ? COpenSaveArchivio::ImageDatabase
                                 : (levels.at(k).lavoro ? COpenSaveArchivio::ImageLavoro : COpenSaveArchivio::ImageFolder);
        m_lookIn->addItem(imageIcon(image), levels.at(k).name, k);
    }
    if (!levels.isEmpty() && m_page.m_pDatabase)
        m_lookIn->setItemData(0, m_page.m_pDatabase->GetUserText(), Qt::ToolTipRole);
    m_lookIn->setCurrentIndex(int(levels.size()) - 1);
}

// A locked folder blocks the ways out of it: up, the path and the change of database. Creating
// something inside depends on CanNew alone.
void COpenSaveArchivioDlg::UpdateButtons()
{
    const bool locked = m_page.m_bFolderLocked;
    m_up->setEnabled(!locked && m_page.CanUp());
    m_lookIn->setEnabled(!locked);
    m_database->setEnabled(!locked && m_page.m_bDatabaseButton);
    m_new->setEnabled(m_page.CanNew());
}

// Shows the page's state without reading the catalogue again. The reset inside drops the
// selection, so callers that want it kept note the ids first and pass them to SelectIds.
void COpenSaveArchivioDlg::Refresh()
{
    FillTypeCombo();
    FillLookIn();
    m_model->Reload();
    UpdateButtons();
    const QString error = m_page.GetTableErrorText();
    m_tableError->setText(error);
    // The error pane and the views take turns in the same place: an empty text shows the list, any
    // other text shows the pane.
    m_tableErrorPane->setVisible(!error.isEmpty());
    m_views->setVisible(error.isEmpty());
}

// 1 is the details view, and whatever else is passed counts as the list; the value written is
// likewise 0 or 1.
void COpenSaveArchivioDlg::SetViewStyle(int style, bool store)
{
    m_views->setCurrentIndex(style == 1 ? 1 : 0);
    m_viewList->setChecked(style != 1);
    m_viewDetails->setChecked(style == 1);
    if (store)
        VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("OpenArchiveListType"), style == 1 ? 1 : 0);
}

int COpenSaveArchivioDlg::ViewStyle() const
{
    return m_views->currentIndex();
}

// The current row is not always a selected one, so this is the row with the focus, or 0 if there
// is none.
long COpenSaveArchivioDlg::CurrentId() const
{
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    return current.isValid() ? m_model->IdAt(current.row()) : 0;
}

void COpenSaveArchivioDlg::OnSelectionChanged()
{
    // A click that selects a row reads it: a server lost meanwhile is told
    // as a command tells it, and the click goes no further.
    VCommand::Run([this] { SelectionChanged(); });
}

void COpenSaveArchivioDlg::SelectionChanged()
{
    // The list view selects the name column alone, the details view whole
    // rows: a row counts once, however many of its cells are selected.
    m_page.m_aSelected.clear();
    for (const QModelIndex &i : m_list->selectionModel()->selectedIndexes())
        if (i.column() == 0)
            m_page.m_aSelected.append(m_model->IdAt(i.row()));
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    // A Ctrl-click can unselect the current row, or a cleared selection can leave it behind. The
    // ids are up to date by then, and the name box keeps its text.
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
        return;
    // SelectRow gives the text that belongs in the box for this row; setting it goes through
    // OnNameChanged and so updates the confirm button.
    m_name->setText(m_page.SelectRow(m_model->IdAt(current.row())));
}

// Spaces alone do not count as a name, in line with OnOK, which trims too. The sheet is told
// because its own button stands in for the hidden one.
void COpenSaveArchivioDlg::OnNameChanged(const QString &text)
{
    const bool any = !text.trimmed().isEmpty();
    m_ok->setEnabled(any);
    if (m_bWizard)
        emit WizardFinishEnabled(any);
}

void COpenSaveArchivioDlg::OnDoubleClicked(const QModelIndex &index)
{
    VCommand::Run([this, &index] { DoubleClicked(index); });
}

void COpenSaveArchivioDlg::DoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    switch (m_page.OnDoubleClick(m_model->IdAt(index.row()))) {
    case COpenSaveArchivio::DblEntered:
        // The text belonged to a row of the folder just left, so it goes before the new rows
        // appear.
        m_name->clear();
        Refresh();
        break;
    // The base accept is named outright: the accept of this class would send the choice through
    // OnOK again. As a page, the sheet is asked to finish instead.
    case COpenSaveArchivio::DblAccepted:
        if (m_bWizard)
            emit WizardFinish();
        else
            VResizableDialog::accept();
        break;
    default:
        // The choice was not accepted, yet the page may have moved to another folder on the way,
        // and the list must then follow.
        if (m_page.EnteredFolder())
            Refresh();
        break;
    }
}

// True means that CheckName took the name. As a window the dialog closes at that moment; as a page
// it stays, and the sheet acts on the returned value.
bool COpenSaveArchivioDlg::OnOK()
{
    const QString text = m_name->text().trimmed();
    if (text.isEmpty()) {
        m_ok->setEnabled(false);
        return false;
    }
    if (m_page.CheckName(text)) {
        if (!m_bWizard)
            VResizableDialog::accept();
        return true;
    }
    // A name may turn out to be a folder: it is entered and the box emptied for the next name. A
    // name refused for another reason stays in the box to be corrected.
    if (m_page.EnteredFolder()) {
        m_name->clear();
        Refresh();
    }
    m_name->setFocus();
    return false;
}

bool COpenSaveArchivioDlg::OnWizardFinish()
{
    // A result id is already set when the choice was made by other means, such as a double-click,
    // so the name need not be checked a second time.
    if (m_page.m_lResultId)
        return true;
    return OnOK();
}

// Brings the sheet's button in line with the name, then has the page read its rows before Refresh,
// which shows only what the page holds.
void COpenSaveArchivioDlg::OnSetActive()
{
    OnNameChanged(m_name->text());
    m_page.FillList();
    Refresh();
}

void COpenSaveArchivioDlg::accept()
{
    // Enter and the default button come here: the name decides.
    if (!m_bAccepting) {
        m_bAccepting = true;
        VCommand::Run([this] { OnOK(); });
        m_bAccepting = false;
    }
}

// As a page the dialog must not close itself: the base reject would hide it and leave an empty
// place in the sheet.
void COpenSaveArchivioDlg::reject()
{
    if (!m_bWizard)
        VResizableDialog::reject();
}

void COpenSaveArchivioDlg::keyPressEvent(QKeyEvent *event)
{
    // As the sheet's page, Enter and Escape are the sheet's.
    if (m_bWizard && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)) {
        // An ignored key goes on to the parent widget, which is how it reaches the sheet.
        event->ignore();
        return;
    }
    VResizableDialog::keyPressEvent(event);
}

// Takes items dragged from the recycled list onto either view. It returns true whether the drag is
// accepted or refused, so the views' own drop handling never sees these events.
bool COpenSaveArchivioDlg::OnRecycledDrop(QEvent *event)
{
    const QString mime = VClipboard::MimeType(VArchiviStartup::s_cfRecycledArchivi);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // The cast holds for both events, since QDragEnterEvent derives from QDragMoveEvent.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasFormat(mime)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else
            drag->ignore();
        return true;
    }
    auto *drop = static_cast<QDropEvent *>(event);
    VDataObject data;
    data.Attach(drop->mimeData());
    QString database;
    QList<long> ids;
    // The record has to be read first, as it fills in the database and the ids the restore works
    // with. If either step fails the drop is refused and the list stays as it is.
    if (!VRecycledArcList::ReadDragRecord(data, database, ids) || !COpenSaveArchivioCommands::Install().RestoreFromRecycled(m_page, database, ids)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    Refresh();
    // Must follow Refresh, which would clear the selection again. The recycled window exists only
    // once it has been opened, hence the test below.
    SelectIds(ids);
    if (m_recycled)
        m_recycled->RefreshList();
    return true;
}

// The order of the tests matters: drops first, then keys that belong to an open name box, then the
// command keys, and Enter last. Moving the name box test down would let the Enter that ends a
// rename confirm the row as well.
bool COpenSaveArchivioDlg::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)
        && (watched == m_list->viewport() || watched == m_details->viewport()))
        return OnRecycledDrop(event);
    if (IsNameBoxKey(watched, event))
        return true;
    // Enter on a list row confirms its name, as in the name edit.
    if (event->type() == QEvent::KeyPress && (watched == m_list || watched == m_details)) {
        auto *key = static_cast<QKeyEvent *>(event);
        int command = 0;
        if (key->matches(QKeySequence::Cut))
            command = COpenSaveArchivioCommands::cmdCut;
        else if (key->matches(QKeySequence::Copy))
            command = COpenSaveArchivioCommands::cmdCopy;
        else if (key->matches(QKeySequence::Paste))
            command = COpenSaveArchivioCommands::cmdPaste;
        else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            command = COpenSaveArchivioCommands::cmdDelete;
        else if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier)
            command = COpenSaveArchivioCommands::cmdRename;
        if (command) {
            // The command is asked for its state first, as a menu would do, and runs only if it is
            // handled and enabled.
            VCmdUI ui(command);
            OnCmdMsg(command, &ui);
            if (ui.IsHandled() && ui.IsEnabled())
                OnCmdMsg(command, nullptr);
            // The key is used up even when the command was off, so that the view does not go on
            // with its own action, such as copying the cell's text.
            return true;
        }
    }
    // In the sheet Enter is not taken here, because there it belongs to the sheet, as in
    // keyPressEvent.
    if (event->type() == QEvent::KeyPress && !m_bWizard) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnOK();
            return true;
        }
    }
    return VResizableDialog::eventFilter(watched, event);
}

bool COpenSaveArchivioDlg::IsNameBoxKey(QObject *watched, QEvent *event) const
{
    // Return and Escape in a row's name box belong to the box: it takes the
    // name (or leaves the old one) and passes the key on to its view, where
    // it must not choose the row nor end the browser or the sheet.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_details)}) {
        if (watched != view && watched != view->viewport())
            continue;
        // The name box is a child of the viewport. Only a visible one counts, because a closed box
        // is hidden first and may wait a while for its deletion.
        for (const QLineEdit *box : view->viewport()->findChildren<QLineEdit *>())
            if (box->isVisible())
                return true;
    }
    return false;
}

void COpenSaveArchivioDlg::OnContextMenu(const QPoint &pos)
{
    QMenu menu(this);
    // Each entry asks OnCmdMsg for its state as it is added, so a command nobody handles appears
    // greyed. A check mark is set only where the command reports one.
    auto add = [&](QMenu *to, const QString &text, int id) {
        QAction *a = to->addAction(text);
        a->setData(id);
        VCmdUI ui(id);
        OnCmdMsg(id, &ui);
        a->setEnabled(ui.IsHandled() && ui.IsEnabled());
        if (ui.IsHandled() && ui.GetCheck()) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    };
    using C = COpenSaveArchivioCommands;
    // Without a selection the commands concern the open folder, with one they concern the chosen
    // rows; cmdProperties stands in both menus.
    if (m_page.m_aSelected.isEmpty()) {
        QMenu *view = menu.addMenu(QStringLiteral("Visualizza"));
        add(view, QStringLiteral("Elenco"), cmdViewList);
        add(view, QStringLiteral("Dettagli"), cmdViewDetails);
        add(&menu, QStringLiteral("Incolla"), C::cmdPaste);
        add(&menu, QStringLiteral("Aggiorna"), C::cmdRefresh);
        add(&menu, QStringLiteral("Nuovo lavoro"), C::cmdNew);
        add(&menu, QStringLiteral("Proprietà"), C::cmdProperties);
    } else {
        add(&menu, QStringLiteral("Taglia"), C::cmdCut);
        add(&menu, QStringLiteral("Copia"), C::cmdCopy);
        add(&menu, QStringLiteral("Elimina"), C::cmdDelete);
        add(&menu, QStringLiteral("Rinomina"), C::cmdRename);
        add(&menu, QStringLiteral("Proprietà"), C::cmdProperties);
    }
    // sender() is the view that was clicked, so this works only as the slot of a view's signal. A
    // dismissed menu gives null and runs nothing.
    QAction *chosen = menu.exec(static_cast<QWidget *>(sender())->mapToGlobal(pos));
    if (chosen)
        OnCmdMsg(chosen->data().toInt(), nullptr);
}

QAbstractItemView *COpenSaveArchivioDlg::CurrentView() const
{
    return ViewStyle() == 1 ? static_cast<QAbstractItemView *>(m_details) : static_cast<QAbstractItemView *>(m_list);
}

// Selects the rows of the given ids, skipping those no longer listed. The first one found becomes
// the current row: for 7 and 9 with 7 gone, it is 9.
void COpenSaveArchivioDlg::SelectIds(const QList<long> &ids)
{
    QItemSelectionModel *selection = m_list->selectionModel();
    selection->clearSelection();
    bool first = true;
    for (long id : ids) {
        const int row = m_model->RowOf(id);
        if (row < 0)
            continue;
        const QModelIndex index = m_model->index(row, 0);
        // Whole rows are selected so that the details view marks each column; SelectionChanged
        // counts column 0 alone, so each id still enters m_aSelected once.
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection built so far.
        if (first)
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        first = false;
    }
}

// Opens the name box on a row in the view on show. An id that is not in the list is passed over
// without marking anything as pending.
void COpenSaveArchivioDlg::StartRename(long id)
{
    const int row = m_model->RowOf(id);
    if (row < 0)
        return;
    // Must come before edit(): flags() makes the row editable only while its id is the pending
    // one, and edit() does nothing on a read-only row.
    m_model->m_lRenaming = id;
    QAbstractItemView *view = CurrentView();
    view->setFocus();
    const QModelIndex index = m_model->index(row, 0);
    view->setCurrentIndex(index);
    view->edit(index);
}

// Runs from the event loop after the name box has closed. The rows are reset whatever the outcome,
// so the item is found and selected again by id.
void COpenSaveArchivioDlg::OnRenamed(long id, const QString &text)
{
    m_model->m_lRenaming = 0;
    const auto result = COpenSaveArchivioCommands::Install().Rename(m_page, id, text);
    m_model->Reload();
    SelectIds({id});
    // A refused name is edited again, as the user left it.
    if (result == COpenSaveArchivioCommands::RenameRetry)
        QTimer::singleShot(0, this, [this, id] { StartRename(id); });
}

void COpenSaveArchivioDlg::ShowNewMenu()
{
    // The button can call this at any time, so both conditions are tested here and the menu does
    // not open without a readable catalogue.
    if (!m_page.IsTableReady() || !m_page.CanNew())
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Nuova cartella"))->setData(int(COpenSaveArchivioCommands::cmdNewFolder));
    menu.addAction(QStringLiteral("Nuovo lavoro"))->setData(int(COpenSaveArchivioCommands::cmdNewJob));
    QAction *chosen = menu.exec(QCursor::pos());
    if (chosen)
        OnCmdMsg(chosen->data().toInt(), nullptr);
}

// With an update object a command is only asked for its state; with null it runs. The result tells
// whether the id was handled, not whether the action succeeded. Ids that need this window are
// dealt with first, and the rest go to the page.
bool COpenSaveArchivioDlg::OnCmdMsg(int id, VCmdUI *update)
{
    // Chosen here the style lasts for this window only; the two toolbar buttons also store it as a
    // setting.
    if (id == cmdViewList || id == cmdViewDetails) {
        const int style = id == cmdViewDetails ? 1 : 0;
        if (update)
            update->SetCheck(ViewStyle() == style ? 1 : 0);
        else
            SetViewStyle(style, false);
        return true;
    }
    using C = COpenSaveArchivioCommands;
    // Only running the rename needs the window, for its name box. The question whether it is
    // enabled goes on to the page below. With several rows selected the first id is renamed.
    if (!update && id == C::cmdRename) {
        const QList<long> selected = m_page.m_aSelected;
        if (!selected.isEmpty())
            StartRename(selected.first());
        return true;
    }
    // The menu picks between folder and job and comes back here with the id chosen. A question
    // about cmdNew is left to the page.
    if (!update && (id == C::cmdNew || id == idNew)) {
        ShowNewMenu();
        return true;
    }
    if (id == idDatabase) {
        if (update) {
            update->Enable(!m_page.m_bFolderLocked && m_page.m_bDatabaseButton);
            return true;
        }
        // Tested again when run, because a caller need not have asked for the state before.
        if (m_page.m_bFolderLocked || !m_page.m_bDatabaseButton)
            return true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool changed = m_page.ChangeDatabase();
        QApplication::restoreOverrideCursor();
        if (changed) {
            Refresh();
            // Saving needs a type for the new name.
            if (m_page.GetMode() == COpenSaveArchivio::ModeSave)
                m_name->setEnabled(m_type->currentIndex() >= 0);
            // A recycled window opened earlier has to follow to the new database, or it would go
            // on showing the old one.
            if (m_recycled)
                m_recycled->SetDatabase(m_page.m_pDatabase);
        }
        return true;
    }
    if (id == idRecycle) {
        if (update) {
            update->Enable(m_page.IsTableReady());
            return true;
        }
        // Created at the first use and kept, so later calls show the same object; the database is
        // set each time because it may have changed since.
        if (!m_recycled)
            m_recycled = std::make_unique<VRecycledArc>();
        m_recycled->SetDatabase(m_page.m_pDatabase);
        m_recycled->Show(this);
        return true;
    }
    // Clipboard, delete, new folder and job, properties, numbering and the
    // database choice are the installed commands' business.
    const bool handled = m_page.OnCmdMsg(id, update);
    if (handled && !update) {
        // A copy is needed: selecting again runs SelectionChanged, which clears m_aSelected while
        // the ids are still being read. The ids are taken after the command has run, so those it
        // left selected are the ones shown.
        const QList<long> selected = m_page.m_aSelected;
        Refresh();
        SelectIds(selected);
        if (id == cmdLastCreated || id == cmdProgressive)
            m_name->setText(m_page.m_strName);
        else if (id == C::cmdDelete && m_recycled)
            m_recycled->RefreshList();
        else if (id == C::cmdNewFolder && selected.size() == 1)
            StartRename(selected.first());
    }
    return handled;
}

// Connects this window and the sheet with the code that asks for them through runners. Each runner
// builds its dialog for one call and answers 1 when it was accepted and 2 otherwise. The owner is
// looked up at the time of the call, since the active window is not known when this is set up.
void COpenSaveArchivioDlg::Install()
{
    VArchiviTrovaDlg::Install();
    COpenSaveArchivioCommands::Install();
    VArchiviPropertyDlg::Install();
    COpenSaveArchivio::SetRunner([](COpenSaveArchivio &page) {
        COpenSaveArchivioDlg dlg(page, false, VPromptNotice::Owner(QApplication::activeWindow()));
        return dlg.exec() == QDialog::Accepted ? 1 : 2;
    });
    CArchivioNewSheet::SetRunner([](CArchivioNewSheet &sheet) {
        CArchivioNewSheetDlg dlg(sheet, VPromptNotice::Owner(QApplication::activeWindow()));
        return dlg.exec() == QDialog::Accepted ? 1 : 2;
    });
    // Runs the new-archive sheet on the page's own database, with its choice limited to the page's
    // types. Type and model are written only if the sheet is accepted; after a cancel the caller's
    // values are as they were.
    COpenSaveArchivio::SetModelChooser([](COpenSaveArchivio &page, unsigned char *type, QString *model) {
        CArchivioNewSheet sheet(page.m_pDatabase, 1, 0);
        sheet.m_new.m_aTypesA = page.m_aTypes;
        CArchivioNewSheetDlg dlg(sheet, VPromptNotice::Owner(QApplication::activeWindow()));
        if (dlg.exec() != QDialog::Accepted)
            return false;
        *type = static_cast<unsigned char>(sheet.m_new.m_nCurrentType);
        *model = sheet.m_new.m_strModel;
        return true;
    });
}
