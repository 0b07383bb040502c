/*
 * Edits a highlighter's values through widgets and writes them back to the caller's data only on
 * OK. The constructor fills the widgets from the data; from then on the colour lives in m_color,
 * which the palette, the colour dialog and the initial value all change through SetColor, so the
 * button's icon and text stay in step with it. accept copies everything into the data and lets
 * CanClose decide whether the window may go. The data is held by reference and has to outlive the
 * window. A static initialiser registers the window as the runner for such data.
 */
#include "VEvidenziatoriFilterPropDlg.h"
#include "VArchiviResource.h"
#include "VEvidenziatoriColorColumn.h"
#include "VEvidenziatoriFilterPropData.h"


#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// The palette: text id and colour (0xRRGGBB).
struct Swatch {
    int text;
    quint32 rgb;
};
// Adding a line here is enough to add a palette entry, as the menu is built from this table. The
// colours are plain 0xRRGGBB and pass through FromRgb before they are used as stored values.
constexpr Swatch kPalette[] = {
    {15621, 0xFFFF00}, {15622, 0x90EE90}, {15623, 0x87CEFA}, {15624, 0xFFB6C1},
    {15625, 0xFFC04D}, {15626, 0xC0C0C0}, {15627, 0xFF0000}, {15628, 0xD8A0F0},
};

QIcon swatchIcon(long color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // A negative colour sets no brush, so the square stays empty.
    if (color >= 0)
        painter.setBrush(QColor(QRgb(VEvidenziatoriColorColumn::ToRgb(color))));
    painter.drawRect(1, 1, 13, 13);
    // The diagonal stroke tells "no colour" apart from a real one, even a white one.
    if (color < 0)
        painter.drawLine(2, 13, 13, 2);
    return QIcon(pixmap);
}

// The filter pane's property window of a highlighter, once the library's
// widgets are loaded.
const bool s_propDlgInstalled = [] {
    VEvidenziatoriFilterPropData::SetRunner([](VEvidenziatoriFilterPropData &data) {
        // The data belongs to the caller, which learns from the answer whether OK closed the
        // window.
        VEvidenziatoriFilterPropDlg dialog(data, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
    return true;
}();

} // namespace

VEvidenziatoriFilterPropDlg::VEvidenziatoriFilterPropDlg(VEvidenziatoriFilterPropData &data, QWidget *parent)
    : VResizableDialog(parent)
    , m_data(data)
    , m_colorButton(new QToolButton(this))
    , m_nome(new QLineEdit(data.m_values.Nome, this))
    , m_visible(new QCheckBox(VArchiviLoadString(15609), this))
    , m_lock(new QCheckBox(VArchiviLoadString(15610), this))
    , m_print(new QCheckBox(VArchiviLoadString(15611), this))
{
    setObjectName(QStringLiteral("VEvidenziatoriFilterPropDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VEvidenziatoriFilterPropDlg"));
    setWindowTitle(data.m_strTitle);
    m_colorButton->setObjectName(QStringLiteral("color"));
    m_nome->setObjectName(QStringLiteral("nome"));
    m_visible->setObjectName(QStringLiteral("visible"));
    m_lock->setObjectName(QStringLiteral("lock"));
    m_print->setObjectName(QStringLiteral("print"));
    // Limits what can be typed to 80 characters.
    m_nome->setMaxLength(80);
    m_visible->setChecked(data.m_values.Visible);
    m_lock->setChecked(data.m_values.Lock);
    m_print->setChecked(data.m_values.Print);

    m_colorButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // One click opens the menu at once; the button has no action of its own.
    m_colorButton->setPopupMode(QToolButton::InstantPopup);
    auto *palette = new QMenu(m_colorButton);
    palette->setObjectName(QStringLiteral("palette"));
    for (const Swatch &s : kPalette) {
        const long color = VEvidenziatoriColorColumn::FromRgb(s.rgb);
        // The colour is captured by value, since the loop variable is gone by the time the entry
        // is chosen.
        palette->addAction(swatchIcon(color), VArchiviLoadString(s.text), this, [this, color] { SetColor(color); });
    }
    // -1 is the one value for no colour, and SetColor turns every negative value into it.
    palette->addAction(swatchIcon(-1), VArchiviLoadString(15629), this, [this] { SetColor(-1); });
    palette->addSeparator();
    palette->addAction(VArchiviLoadString(15620), this, &VEvidenziatoriFilterPropDlg::OnMoreColors);
    m_colorButton->setMenu(palette);
    // Goes through SetColor instead of setting m_color directly, so that the button shows the
    // starting colour as well.
    SetColor(data.m_values.Color);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Our own text: Qt's would stay English where its translation is missing.
    buttons->button(QDialogButtonBox::Cancel)->setText(VArchiviLoadString(15465));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(VArchiviLoadString(15608), m_nome);
    form->addRow(VArchiviLoadString(15607), m_colorButton);
    form->addRow(QString(), m_visible);
    form->addRow(QString(), m_lock);
    form->addRow(QString(), m_print);
    form->addRow(buttons);

    const bool writable = !data.m_bReadOnly;
    // Cancel is left out of the list, so a read-only window can still be closed with its button;
    // OK is disabled with the fields, and nothing can be written back that way.
    for (QWidget *w : {static_cast<QWidget *>(m_colorButton), static_cast<QWidget *>(m_nome),
                       static_cast<QWidget *>(m_visible), static_cast<QWidget *>(m_lock),
                       static_cast<QWidget *>(m_print), static_cast<QWidget *>(m_ok)})
        w->setEnabled(writable);
    // The height is asked for after the form is filled, as it depends on the rows and their fonts.
    resize(360, sizeHint().height());
    m_nome->setFocus();
}

VEvidenziatoriFilterPropDlg::~VEvidenziatoriFilterPropDlg() = default;

void VEvidenziatoriFilterPropDlg::SetColor(long color)
{
    // Folding all negatives into -1 keeps a single value for "none" in m_color and in the data
    // written by accept.
    m_color = color < 0 ? -1 : color;
    m_colorButton->setIcon(swatchIcon(m_color));
    // Six hex digits with leading zeros, in upper case: an RGB value of 0xFF shows as #0000FF, and
    // 0x90EE90 as #90EE90.
    m_colorButton->setText(m_color < 0 ? VArchiviLoadString(15629)
                                       : QStringLiteral("#%1").arg(VEvidenziatoriColorColumn::ToRgb(m_color), 6, 16,
                                                                   QLatin1Char('0')).toUpper());
}

void VEvidenziatoriFilterPropDlg::OnMoreColors()
{
    // With no colour set the dialog opens on yellow, because -1 cannot be converted to one.
    const QColor start = m_color < 0 ? QColor(Qt::yellow) : QColor(QRgb(VEvidenziatoriColorColumn::ToRgb(m_color)));
    const QColor chosen = QColorDialog::getColor(start, this, VArchiviLoadString(15607), QColorDialog::DontUseNativeDialog);
    // Cancelling leaves the colour unchanged. Otherwise the alpha byte is masked off before the
    // conversion, which takes 0xRRGGBB as the palette does.
    if (chosen.isValid())
        SetColor(VEvidenziatoriColorColumn::FromRgb(chosen.rgb() & 0xFFFFFF));
}

void VEvidenziatoriFilterPropDlg::accept()
{
    // The values are copied before CanClose because it is asked on the data, not on the widgets.
    // If it answers false the window stays open, and the next OK copies the fields again.
    m_data.m_values.Color = m_color;
    m_data.m_values.Nome = m_nome->text();
    m_data.m_values.Visible = m_visible->isChecked() ? 1 : 0;
    m_data.m_values.Lock = m_lock->isChecked() ? 1 : 0;
    m_data.m_values.Print = m_print->isChecked() ? 1 : 0;
    if (!m_data.CanClose())
        return;
    VResizableDialog::accept();
}
