/*
 * Ties the search logic in CFindAll to the widgets that show it. A choice in the family combo goes
 * to the logic's Select; when the logic makes a page it signals PageCreated, and the matching
 * widget is built here and put in the stack. One number serves as combo index, CFindFamily value
 * and position in m_widgets, so their orders must agree. The button, Esc and the window's close
 * all end in CloseFind, which m_closing lets run once.
 */
#include "CFindAllDlg.h"
#include "CFindPPArts.h"
#include "CFindPPCaps.h"
#include "CFindPPMans.h"
#include "CFindPPSics.h"

#include "CFindAll.h"
#include "CFindPageArts.h"
#include "CFindPageCaps.h"
#include "CFindPageMans.h"
#include "CFindPageSics.h"
#include "CFindTesti.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

CFindAllDlg::CFindAllDlg(QList<CFindBank> banks, QWidget *parent)
    : VResizableDialog(parent), m_logic(new CFindAll(std::move(banks), this))
{
    setObjectName(QStringLiteral("CFindAllDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(CFindTesti::Get(CFindTesti::TitoloDialogo));
    SetPlacementName(QStringLiteral("LumoserverN-FindAllDlg"));

    m_family = new QComboBox(this);
    m_family->setObjectName(QStringLiteral("familyCombo"));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pageArea"));
    m_close = new QPushButton(CFindTesti::Get(CFindTesti::Chiudi), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Cerca), this));
    top->addWidget(m_family, 1);
    layout->addLayout(top);
    layout->addWidget(m_pages, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);
    resize(960, 520);

    // Null places come first because OnPageCreated assigns by index and doesn't grow the list; a
    // null also marks a family not chosen yet.
    for (int i = 0; i < kFindFamilyCount; ++i)
        m_widgets.append(nullptr);
    connect(m_logic, &CFindAll::PageCreated, this, &CFindAllDlg::OnPageCreated);
    connect(m_logic, &CFindAll::Chosen, this, &CFindAllDlg::Chosen);
    connect(m_close, &QPushButton::clicked, this, &CFindAllDlg::CloseFind);
    // Entries in the order of the families: the index chooses the page.
    m_family->addItems(CFindAll::FamilyTexts());
    connect(m_family, &QComboBox::currentIndexChanged, this, &CFindAllDlg::OnSelchangeModulo);
    if (m_family->count() > 0) {
        m_family->setCurrentIndex(0);
        // Filling the empty combo already made entry 0 current, before the signal was connected,
        // so setCurrentIndex(0) emits nothing and the first page needs this direct call.
        OnSelchangeModulo();
    }
    // Typing starts the search: the focus begins in the page's edit, not
    // on the family's list.
    if (CFindPP *page = GetCurrentPageWidget(); page && page->GetSearchField())
        page->GetSearchField()->setFocus();
}

CFindAllDlg::~CFindAllDlg()
{
    // Reached with the flag unset when the dialog is destroyed without CloseFind, for instance by
    // its parent: the searches are stopped, but Closed isn't emitted.
    if (!m_closing)
        m_logic->CloseFind();
}

CFindPP *CFindAllDlg::GetPageWidget(int index) const
{
    return m_widgets.value(index);
}

CFindPP *CFindAllDlg::GetCurrentPageWidget() const
{
    return qobject_cast<CFindPP *>(m_pages->currentWidget());
}

void CFindAllDlg::OnSelchangeModulo()
{
    const int index = m_family->currentIndex();
    if (index < 0 || m_closing)
        return;
    m_logic->Select(index);
    // Looked up after Select, so that a widget added by OnPageCreated during that call is found.
    if (CFindPP *widget = m_widgets.value(index))
        m_pages->setCurrentWidget(widget);
}

void CFindAllDlg::OnPageCreated(int index, CFindPage *page)
{
    CFindPP *widget = nullptr;
    // The casts are unchecked: the page must be of the class that belongs to the index.
    switch (CFindFamily(index)) {
    case CFindFamily::Arts: widget = new CFindPPArts(static_cast<CFindPageArts *>(page), m_pages); break;
    case CFindFamily::Caps: widget = new CFindPPCaps(static_cast<CFindPageCaps *>(page), m_pages); break;
    case CFindFamily::Sics: widget = new CFindPPSics(static_cast<CFindPageSics *>(page), m_pages); break;
    case CFindFamily::Mans: widget = new CFindPPMans(static_cast<CFindPageMans *>(page), m_pages); break;
    }
    // Stack positions follow the order of creation: families 0 and then 2 land at 0 and 1. Pages
    // are therefore shown by pointer, not by family index.
    m_pages->addWidget(widget);
    m_widgets[index] = widget;
}

void CFindAllDlg::CloseFind()
{
    if (m_closing)
        return;
    // Set before close(), whose close event calls reject() again; that inner call must go on to
    // the base class, which hides the dialog, instead of starting another close.
    m_closing = true;
    m_logic->CloseFind();
    emit Closed();
    close(); // deletes the dialog (WA_DeleteOnClose)
}

void CFindAllDlg::accept()
{
}

void CFindAllDlg::reject()
{
    if (!m_closing) {
        CloseFind();
        return;
    }
    VResizableDialog::reject();
}
