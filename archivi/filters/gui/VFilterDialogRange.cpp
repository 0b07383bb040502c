/*
 * Lays out the range dialog and runs the exchange for both bounds, leaving the fields themselves
 * to the virtual methods of the derived class. The range flag goes into the data at each click,
 * through OnRange, while the bounds go there only in a saving Exchange. Both paths call the item's
 * LoadData when there is an item.
 */
#include "VFilterDialogRange.h"
#include "VArchiviResource.h"
#include "VFilterButtonApply.h"
#include "VFilterButtonReset.h"
#include "VFilterDataExchange.h"
#include "VFilterItem.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

VFilterDialogRange::VFilterDialogRange(VFilterItem *item, QWidget *parent)
    : VFilterDialog(item, parent)
    , m_range(new QCheckBox(VArchiviLoadString(15472), this))
    , m_fromLabel(new QLabel(VArchiviLoadString(15415), this))
    , m_toLabel(new QLabel(VArchiviLoadString(15396), this))
    , m_from(NewValueCombo(QStringLiteral("combo10023")))
    , m_to(NewValueCombo(QStringLiteral("combo12016")))
{
    m_range->setObjectName(QStringLiteral("check10011"));
    m_fromLabel->setObjectName(QStringLiteral("label8019"));
    m_toLabel->setObjectName(QStringLiteral("label8020"));
    m_apply = new VFilterButtonApply(this);
    m_reset = new VFilterButtonReset(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(m_range, 0, 0, 1, 2);
    grid->addWidget(m_apply, 0, 2);
    grid->addWidget(m_reset, 0, 3);
    grid->addWidget(m_fromLabel, 1, 0);
    grid->addWidget(m_from, 1, 1, 1, 3);
    grid->addWidget(m_toLabel, 2, 0);
    grid->addWidget(m_to, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    connect(m_range, &QCheckBox::clicked, this, &VFilterDialogRange::OnRange);
}

void VFilterDialogRange::OnRange()
{
    Range() = m_range->isChecked() ? 1 : 0;
    const bool on = Range() != 0;
    m_to->setEnabled(on);
    // Out of range mode the hidden to combo goes back to its first line.
    if (!on)
        m_to->setCurrentIndex(0);
    m_to->setVisible(on);
    m_toLabel->setVisible(on);
    m_fromLabel->setText(VArchiviLoadString(on ? 15415 : 15414));
    if (GetItem())
        GetItem()->LoadData();
}

bool VFilterDialogRange::Exchange(bool save)
{
    int applied = Applied();
    VFilterComboState from = ReadCombo(m_from);
    if (!ExchangeBound(save, true, from, applied))
        return false;
    if (!save) {
        WriteCombo(m_from, from);
        VFilterComboState to;
        int toApplied = applied;
        if (Range())
            ExchangeBound(false, false, to, toApplied);
        else
            to.selected = 0;
        WriteCombo(m_to, to);
        m_range->setChecked(Range() != 0);
        // setChecked does not emit clicked, so the labels and the to combo are brought in line by
        // hand.
        OnRange();
    } else {
        int toApplied = 0;
        // The flag is current here, since OnRange stored it at the click.
        if (Range()) {
            VFilterComboState to = ReadCombo(m_to);
            if (!ExchangeBound(true, false, to, toApplied))
                return false;
        } else {
            CopyFromToTo();
        }
        // Either bound makes the filter applied: 0 from the from bound and 1 from the to bound
        // store 1. Out of range mode toApplied stays 0, so the from bound decides alone.
        Applied() = applied || toApplied ? 1 : 0;
        if (GetItem())
            GetItem()->LoadData();
    }
    m_reset->setEnabled(Applied() != 0);
    return true;
}
