/*
 * Builds the editor's modal dialogs for fonts, paragraphs and the language choice. A static object
 * registers two lambdas while the library loads, so the info classes reach the first two dialogs
 * without knowing any widgets. Both copy the info's fields into the dialog and write them back,
 * with the matching mask bits, when the user accepts; a cancelled dialog leaves the info
 * untouched.
 */
#include "VEditorDialogs.h"
#include "VEditorFontInfo.h"
#include "VEditorParagraphInfo.h"
#include "VEditorResource.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QVBoxLayout>

namespace {

// Lengths are shown in points, kept in twips.
QDoubleSpinBox *pointsBox(const QString &name, int twips, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // Must come before the value: a new spin box accepts 0 to 99.99 and would clamp a negative
    // indent to 0. Lengths beyond 1000 pt (20000 twips) either way are clamped here too.
    box->setRange(-1000, 1000);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" pt"));
    box->setValue(twips / 20.0);
    return box;
}

// A point is 20 twips, so 12.5 pt gives 250. The box keeps one decimal, which makes the finest
// step 2 twips.
int twipsOf(const QDoubleSpinBox *box)
{
    return qRound(box->value() * 20);
}

// Installs the dialogs behind the logic's Ask once the library is loaded.
struct Install {
    Install()
    {
        // A parent that is no widget casts to null, and the dialog then opens without a parent.
        VEditorFontInfo::SetAsker([](VEditorFontInfo &info, QObject *parent) {
            return VEditorDialogs::AskFont(info, qobject_cast<QWidget *>(parent));
        });
        VEditorParagraphInfo::SetAsker([](VEditorParagraphInfo &info, QObject *parent) {
            return VEditorDialogs::AskParagraph(info, qobject_cast<QWidget *>(parent));
        });
    }
} s_install;

} // namespace

bool VEditorDialogs::AskFont(VEditorFontInfo &info, QWidget *parent)
{
    QFont font(info.m_face);
    // The model counts in half points: 21 is shown as 10.5 pt and is doubled again on the way
    // back.
    font.setPointSizeF(info.m_size / 2.0);
    font.setBold(info.m_bold);
    font.setItalic(info.m_italic);
    font.setUnderline(info.m_underline != 0);
    font.setStrikeOut(info.m_strike);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (!ok)
        return false;
    info.m_face = chosen.family();
    info.m_size = qRound(chosen.pointSizeF() * 2);
    info.m_bold = chosen.bold();
    info.m_italic = chosen.italic();
    // QFont knows underline as on or off, so the kind is reduced to 0 or 1.
    info.m_underline = chosen.underline() ? 1 : 0;
    info.m_strike = chosen.strikeOut();
    // The dialog returns a complete font, so these groups are marked as set even where the user
    // changed nothing.
    info.m_mask |= VEditorFontInfo::MaskFace | VEditorFontInfo::MaskStyle | VEditorFontInfo::MaskSize
                   | VEditorFontInfo::MaskEffects;
    return true;
}

bool VEditorDialogs::AskParagraph(VEditorParagraphInfo &info, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("paragraphDialog"));
    dialog.setWindowTitle(VEditorLoadString(100));
    auto *form = new QFormLayout;
    auto *alignment = new QComboBox(&dialog);
    alignment->setObjectName(QStringLiteral("alignment"));
    alignment->addItems({VEditorLoadString(102), VEditorLoadString(103), VEditorLoadString(104), VEditorLoadString(105)});
    // The index is used directly as the alignment value, here and when reading back, so the order
    // of the entries must follow the numbering of m_alignment.
    alignment->setCurrentIndex(info.m_alignment);
    form->addRow(VEditorLoadString(101), alignment);
    QDoubleSpinBox *left = pointsBox(QStringLiteral("leftIndent"), info.m_leftIndent, &dialog);
    QDoubleSpinBox *right = pointsBox(QStringLiteral("rightIndent"), info.m_rightIndent, &dialog);
    QDoubleSpinBox *first = pointsBox(QStringLiteral("firstIndent"), info.m_firstIndent, &dialog);
    QDoubleSpinBox *before = pointsBox(QStringLiteral("spaceBefore"), info.m_spaceBefore, &dialog);
    QDoubleSpinBox *after = pointsBox(QStringLiteral("spaceAfter"), info.m_spaceAfter, &dialog);
    form->addRow(VEditorLoadString(106), left);
    form->addRow(VEditorLoadString(107), right);
    form->addRow(VEditorLoadString(108), first);
    form->addRow(VEditorLoadString(109), before);
    form->addRow(VEditorLoadString(110), after);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    info.m_alignment = alignment->currentIndex();
    info.m_leftIndent = twipsOf(left);
    info.m_rightIndent = twipsOf(right);
    info.m_firstIndent = twipsOf(first);
    info.m_spaceBefore = twipsOf(before);
    info.m_spaceAfter = twipsOf(after);
    info.m_mask |= VEditorParagraphInfo::MaskAlignment | VEditorParagraphInfo::MaskIndents;
    return true;
}

QString VEditorDialogs::SelectLanguage(QWidget *parent)
{
    bool ok = false;
    const QStringList codes = {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"),
                               QStringLiteral("es"), QStringLiteral("sl"), QStringLiteral("it")};
    // The list is editable, so a code outside it can be typed. Accepting a blank entry gives the
    // same empty result as cancelling.
    const QString code = QInputDialog::getItem(parent, VEditorLoadString(111), VEditorLoadString(112),
                                               codes, 0, true, &ok);
    return ok ? code.trimmed() : QString();
}
