/*
 * Offers a column's alignment as a combo box choice and hands back the one selected.
 */
#include "VArchiviColumnRtfPage.h"

#include "VArchiviResource.h"

#include <QComboBox>
#include <QFormLayout>

VArchiviColumnRtfPage::VArchiviColumnRtfPage(int alignment, QWidget *parent)
    : QWidget(parent), m_pCombo(new QComboBox(this))
{
    setObjectName(QStringLiteral("VArchiviColumnRtfPage"));
    setWindowTitle(QStringLiteral("Allineamento"));
    m_pCombo->setObjectName(QStringLiteral("combo8064"));
    for (int id = 15923; id <= 15927; ++id)
        m_pCombo->addItem(VArchiviResource().LoadString(id));
    // The five entries cover alignments -1 to 3. A value outside is shown as the nearest end, so 5
    // becomes index 4 and is read back as 3.
    m_pCombo->setCurrentIndex(qBound(0, alignment + 1, m_pCombo->count() - 1));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Allineamento"), m_pCombo);
}

int VArchiviColumnRtfPage::GetAlignment() const
{
    return m_pCombo->currentIndex() - 1;
}
