/*
 * Lays out a combo with its two buttons and an optional case box, and frames the exchange. The
 * combo's state passes through ExchangeValue in both directions, but is written back only when
 * loading. The case box is not read here, so that is left to ExchangeValue.
 */
#include "VFilterDialogCombo.h"
#include "VArchiviResource.h"
#include "VFilterButtonApply.h"
#include "VFilterButtonReset.h"
#include "VFilterDataExchange.h"
#include "VFilterItem.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

VFilterDialogCombo::VFilterDialogCombo(VFilterItem *item, bool caseBox, QWidget *parent)
    : VFilterDialog(item, parent)
    , m_combo(NewValueCombo(QStringLiteral("combo12015")))
{
    m_apply = new VFilterButtonApply(this);
    m_reset = new VFilterButtonReset(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(m_combo, 0, 0);
    grid->addWidget(m_apply, 0, 1);
    grid->addWidget(m_reset, 0, 2);
    grid->setColumnStretch(0, 1);
    if (caseBox) {
        m_case = new QCheckBox(VArchiviLoadString(15473), this);
        m_case->setObjectName(QStringLiteral("check12032"));
        grid->addWidget(m_case, 1, 0, 1, 3);
    }
}

bool VFilterDialogCombo::Exchange(bool save)
{
    VFilterComboState state = ReadCombo(m_combo);
    bool applied = false;
    // On failure neither the combo, the reset button nor the item is touched here.
    if (!ExchangeValue(save, state, applied))
        return false;
    if (!save)
        WriteCombo(m_combo, state);
    // Reset is offered only while criteria are applied.
    m_reset->setEnabled(applied);
    if (save && GetItem())
        GetItem()->LoadData();
    return true;
}
