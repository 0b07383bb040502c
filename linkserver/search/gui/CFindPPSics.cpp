/*
 * Builds two combos, a text edit and a check box, and passes each change to the search page's
 * setters. A small delegate, private to the file, draws the type combo's popup list.
 */
#include "CFindPPSics.h"
#include "CFindImages.h"

#include "CFindPageSics.h"
#include "CFindTesti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Entries after "Tutti" stand indented, their icon in the indent.
class CFindSicTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Works on a copy because the option is const. Only the left edge moves, by 5 pixels, so the
    // entry gets narrower and its right edge stays in place; row 0 is drawn unshifted.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        if (index.row() > 0)
            o.rect.adjust(5, 0, 0, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

CFindPPSics::CFindPPSics(CFindPageSics *page, QWidget *parent)
    : CFindPP(page, parent)
{
    m_where = new QComboBox(this);
    m_where->setObjectName(QStringLiteral("whereCombo"));
    m_where->addItems(CFindTesti::GetList({CFindTesti::SicNome, CFindTesti::SicTesto}));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("typeCombo"));
    // The combo is the delegate's parent, so the two are destroyed together.
    m_type->setItemDelegate(new CFindSicTypeDelegate(m_type));
    const QStringList types = CFindPageSics::TypeNames();
    // The position in TypeNames serves twice: as the number of the icon and, through
    // currentIndexChanged, as the index given to SetTypeIndex. The order of the list therefore
    // matters.
    for (int i = 0; i < types.size(); ++i)
        m_type->addItem(CFindImages::SicTypeIcon(i), types.at(i));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("textEdit"));
    SetSearchField(m_text);
    m_eachOnce = new QCheckBox(CFindTesti::Get(CFindTesti::OgniFaseUnaVolta), this);
    m_eachOnce->setObjectName(QStringLiteral("eachOnceCheck"));

    QGridLayout *grid = CriteriaLayout();
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Testo), this), 0, 0);
    grid->addWidget(m_text, 0, 1, 1, 3);
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Dove), this), 1, 0);
    grid->addWidget(m_where, 1, 1);
    grid->addWidget(new QLabel(CFindTesti::Get(CFindTesti::Tipo), this), 1, 2);
    grid->addWidget(m_type, 1, 3);
    grid->addWidget(m_eachOnce, 2, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    connect(m_where, &QComboBox::currentIndexChanged, page, &CFindPageSics::SetWhere);
    connect(m_type, &QComboBox::currentIndexChanged, page, &CFindPageSics::SetTypeIndex);
    connect(m_text, &QLineEdit::textChanged, page, &CFindPageSics::SetText);
    connect(m_eachOnce, &QCheckBox::toggled, page, &CFindPageSics::SetEachOnce);
    // Filling the combos chose entry 0 before anything was connected, so both choices are passed
    // on here. The text and the check box are not: the page hears of them at their first change.
    page->SetWhere(m_where->currentIndex());
    page->SetTypeIndex(m_type->currentIndex());
    UpdateControls();
}
