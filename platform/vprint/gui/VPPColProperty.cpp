/*
 * Shows a column's properties in tabs and stores them on OK. The edits go through m_properties:
 * the Add methods fill their controls from it, and accept reads the controls back into it and
 * applies it to the column. The caller adds the tabs it wants, and the controls of tabs not added
 * stay null. Cancel does not reach Apply.
 */
#include "VPPColProperty.h"

#include "VPColumn.h"
#include "VResourceLanguage.h"

#include <QCheckBox>
#include "VPOkCancelButtons.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString vprintText(int id)
{
    return VResourceLanguage(QStringLiteral("vprint")).LoadString(id);
}
} // namespace

// The column is held by reference and must outlive the dialog.
VPPColProperty::VPPColProperty(VPColumn &column, QWidget *parent)
    : QDialog(parent), m_column(column), m_properties(column), m_pTabs(new QTabWidget(this))
{
    setWindowTitle(vprintText(116));
    setObjectName(QStringLiteral("VPPColProperty"));
    m_pTabs->setObjectName(QStringLiteral("pages"));
    auto *buttons = VPOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
}

// Both texts are read when the tab is added; a later change in Properties() does not show here.
void VPPColProperty::AddType(const QString &title)
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(vprintText(118), new QLabel(m_properties.GetType(), page));
    form->addRow(vprintText(117), new QLabel(m_properties.GetName(), page));
    m_pTabs->addTab(page, title);
}

void VPPColProperty::AddSize()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_pWidth = new QDoubleSpinBox(page);
    m_pWidth->setObjectName(QStringLiteral("width"));
    // The box keeps the value between 0 and 1000 mm and rounds it to one decimal: 35.27 is shown,
    // and handed on by accept, as 35.3.
    m_pWidth->setRange(0, 1000);
    m_pWidth->setDecimals(1);
    m_pWidth->setValue(m_properties.GetWidthMm());
    form->addRow(vprintText(107), m_pWidth);
    m_pTabs->addTab(page, vprintText(104));
}

void VPPColProperty::AddCarry()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_pCarry = new QCheckBox(vprintText(108), page);
    m_pCarry->setObjectName(QStringLiteral("carry"));
    m_pCarry->setChecked(m_properties.Carry().IsEnabled());
    m_pCarryFormat = new QLineEdit(m_properties.Carry().GetFormat(), page);
    m_pCarryFormat->setObjectName(QStringLiteral("carryFormat"));
    m_pToCarry = new QLineEdit(m_properties.Carry().GetTextToCarry(), page);
    m_pCarried = new QLineEdit(m_properties.Carry().GetTextCarried(), page);
    form->addRow(m_pCarry);
    form->addRow(vprintText(109), m_pCarryFormat);
    form->addRow(vprintText(110), m_pToCarry);
    form->addRow(vprintText(111), m_pCarried);
    auto follow = [this](bool on) {
        for (QLineEdit *e : {m_pCarryFormat, m_pToCarry, m_pCarried})
            e->setEnabled(on);
    };
    // toggled fires only on a change, so the first state has to be set by hand.
    follow(m_pCarry->isChecked());
    connect(m_pCarry, &QCheckBox::toggled, this, follow);
    m_pTabs->addTab(page, vprintText(105));
}

void VPPColProperty::AddBorder()
{
    auto *page = new QWidget;
    auto *box = new QVBoxLayout(page);
    const int flags[4] = {VPColumn::BorderLeft, VPColumn::BorderTop, VPColumn::BorderRight, VPColumn::BorderBottom};
    for (int i = 0; i < 4; ++i) {
        // Texts 112 to 115 follow the order of flags: left, top, right, bottom. Changing one order
        // means changing the other.
        m_pBorders[i] = new QCheckBox(vprintText(112 + i), page);
        m_pBorders[i]->setObjectName(QStringLiteral("border%1").arg(flags[i]));
        m_pBorders[i]->setChecked(m_properties.GetBorder() & flags[i]);
        box->addWidget(m_pBorders[i]);
    }
    box->addStretch();
    m_pTabs->addTab(page, vprintText(106));
}

// The tab widget takes ownership of the page. accept knows nothing of its controls, so the caller
// has to put their values into Properties() before accept runs for Apply to see them.
void VPPColProperty::AddPage(QWidget *page, const QString &title)
{
    m_pTabs->addTab(page, title);
}

void VPPColProperty::accept()
{
    if (m_pWidth)
        m_properties.SetWidthMm(m_pWidth->value());
    if (m_pCarry) {
        VPCarry &c = m_properties.Carry();
        // The three texts are handed over even when the box is clear and their fields are
        // disabled.
        c.SetEnabled(m_pCarry->isChecked());
        c.SetFormat(m_pCarryFormat->text());
        c.SetTextToCarry(m_pToCarry->text());
        c.SetTextCarried(m_pCarried->text());
    }
    const int flags[4] = {VPColumn::BorderLeft, VPColumn::BorderTop, VPColumn::BorderRight, VPColumn::BorderBottom};
    for (int i = 0; i < 4; ++i)
        if (m_pBorders[i])
            m_properties.SetBorder(flags[i], m_pBorders[i]->isChecked());
    m_properties.Apply(m_column);
    QDialog::accept();
}
