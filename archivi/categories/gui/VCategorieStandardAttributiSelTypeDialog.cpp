/*
 * Lets the user pick one of five attribute types and fill in the number format, date format or
 * list of choices that goes with it. The radio buttons set m_type at once through the toggle
 * handler, and EnableForType opens the matching input. The choices live in m_items, which the grid
 * core is built on, while the formats stay in their edits until accept copies them to the members.
 * Callers use SetData, run the dialog, and read GetType and GetDataExtra after it was accepted.
 */
#include "VCategorieStandardAttributiSelTypeDialog.h"

#include "VGridView.h"

#include <QButtonGroup>
#include "VCategorieStandardButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Formats a new attribute starts from.
const char *const kFormatoNumero = "#.##0,00";
const char *const kFormatoData = "gg/MM/aaaa";
} // namespace

// m_items is declared before m_core in the class, so it already exists when m_core receives it;
// keep that order.
VCategorieStandardAttributiSelTypeDialog::VCategorieStandardAttributiSelTypeDialog(QWidget *parent)
    : VResizableDialog(parent), m_formatoNumero(QLatin1String(kFormatoNumero)), m_formatoData(QLatin1String(kFormatoData)),
      m_core(m_items)
{
    setObjectName(QStringLiteral("VCategorieStandardAttributiSelTypeDialog"));
    SetPlacementName(QStringLiteral("Dedezov-VCategorieStandardAttributiSelType"));
    setWindowTitle(QStringLiteral("Tipo di dato attributo"));
    // Radio order gives the type 0..4; "Data" (3) comes before "Lista" (4).
    const char *texts[5] = {"Testo", "Numerico intero", "Numerico decimale", "Data", "Lista"};
    // Runs parallel to texts and serves just the object names. The numbers do not follow the radio
    // order: "Data" at index 3 is radio8046 and "Lista" at index 4 is radio8045.
    const int ids[5] = {idTesto, idIntero, idDecimale, idData, idLista};
    auto *group = new QButtonGroup(this);
    auto *types = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        m_radio[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        m_radio[i]->setObjectName(QStringLiteral("radio%1").arg(ids[i]));
        // The index is given as the button id, so idToggled delivers the type directly.
        group->addButton(m_radio[i], i);
        types->addWidget(m_radio[i]);
    }
    types->addStretch(1);
    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QStringLiteral("edit%1").arg(int(idFormatoNumero)));
    m_data = new QLineEdit(this);
    m_data->setObjectName(QStringLiteral("edit%1").arg(int(idFormatoData)));
    auto *formats = new QFormLayout;
    formats->addRow(QStringLiteral("Formato:"), m_numero);
    formats->addRow(QStringLiteral("Formato:"), m_data);
    m_grid = new VGridView(&m_core, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("controlId", int(idGrid));
    // Return belongs to the value being typed, not to OK.
    auto *buttons = VCategorieStandardButtons(this);
    auto *top = new QGridLayout;
    top->addLayout(types, 0, 0);
    top->addLayout(formats, 0, 1);
    top->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);
    // A switch toggles two buttons, the old one off and the new one on, and the type is taken from
    // the second. Connected after the edits and the grid exist, because EnableForType uses them.
    connect(group, &QButtonGroup::idToggled, this, [this](int type, bool on) {
        if (!on)
            return;
        m_type = type;
        EnableForType();
    });
    m_numero->setText(m_formatoNumero);
    m_data->setText(m_formatoData);
    m_radio[0]->setChecked(true);
    EnableForType();
    resize(480, 420);
}

VCategorieStandardAttributiSelTypeDialog::~VCategorieStandardAttributiSelTypeDialog() = default;

void VCategorieStandardAttributiSelTypeDialog::SetData(int type, const VCategorieStandardAttributiTable::DataExtra &extra)
{
    // m_type indexes the five radio buttons, so a type outside 0..4, such as 7, becomes 0.
    m_type = type >= 0 && type < 5 ? type : 0;
    // An empty format leaves the current one in place, at first the default, so the edit offers
    // something to start from.
    if (m_type == VCategorieStandardAttributiTable::Decimale && !extra.format.isEmpty())
        m_formatoNumero = extra.format;
    if (m_type == VCategorieStandardAttributiTable::Data && !extra.format.isEmpty())
        m_formatoData = extra.format;
    m_items = extra.items;
    // The list was replaced behind the grid core, so it has to reload before the rows are shown.
    m_core.Reload();
    m_numero->setText(m_formatoNumero);
    m_data->setText(m_formatoData);
    m_radio[m_type]->setChecked(true);
    // Needed besides the toggle handler: if the radio was already checked, setChecked emits
    // nothing.
    EnableForType();
}

void VCategorieStandardAttributiSelTypeDialog::EnableForType()
{
    m_numero->setEnabled(m_type == VCategorieStandardAttributiTable::Decimale);
    m_data->setEnabled(m_type == VCategorieStandardAttributiTable::Data);
    m_grid->setEnabled(m_type == VCategorieStandardAttributiTable::Lista);
    // Work begins where the type asks for something.
    QWidget *first = m_type == VCategorieStandardAttributiTable::Decimale ? static_cast<QWidget *>(m_numero)
                     : m_type == VCategorieStandardAttributiTable::Data  ? static_cast<QWidget *>(m_data)
                     : m_type == VCategorieStandardAttributiTable::Lista ? static_cast<QWidget *>(m_grid)
                                                                        : static_cast<QWidget *>(m_radio[m_type]);
    // Comes after the enabling above, since Qt does not give focus to a disabled widget.
    first->setFocus();
}

// Fills in what belongs to the current type, so text and integer return an empty extra. The
// formats come from the members and not from the edits, so typed changes appear here once accept
// has run.
VCategorieStandardAttributiTable::DataExtra VCategorieStandardAttributiSelTypeDialog::GetDataExtra() const
{
    VCategorieStandardAttributiTable::DataExtra extra;
    if (m_type == VCategorieStandardAttributiTable::Decimale)
        extra.format = m_formatoNumero;
    else if (m_type == VCategorieStandardAttributiTable::Data)
        extra.format = m_formatoData;
    else if (m_type == VCategorieStandardAttributiTable::Lista)
        extra.items = m_items;
    return extra;
}

void VCategorieStandardAttributiSelTypeDialog::accept()
{
    // A choice still being typed is stored first; a refused one keeps the
    // dialog open.
    if (!m_grid->CommitEditor() || !m_core.CommitRow())
        return;
    // Reached after both commits succeed, so a refused row leaves the stored formats untouched.
    m_formatoNumero = m_numero->text().trimmed();
    m_formatoData = m_data->text().trimmed();
    VResizableDialog::accept();
}
