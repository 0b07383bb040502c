/*
 * Lets the user choose a number or date pattern in a modal dialog. The edit field holds the
 * pattern: a change of the current list entry is written into the field, and each change of the
 * field, typed or set, redraws the preview. VNumberSelect and VDateSelect differ only in the kind
 * they hand to pick, which runs the dialog and writes the pattern back after acceptance.
 */
#include "VPatternSelectDlg.h"

#include "VDate.h"
#include "VNumber.h"
#include "VResourceLanguage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const VResourceLanguage &texts()
{
    // Built at the first call rather than at program load, then shared by later dialogs.
    static const VResourceLanguage r(QStringLiteral("vfc"));
    return r;
}

enum Text { txtNumberTitle = 900, txtDateTitle = 901, txtPattern = 902, txtUsual = 903, txtPreview = 904 };

QStringList usual(VPatternSelectDlg::Kind kind)
{
    if (kind == VPatternSelectDlg::kindDate)
        return {QStringLiteral("gg/MM/aaaa"), QStringLiteral("gg/MM/aa"), QStringLiteral("g MMMM aaaa"), QStringLiteral("gg MMM aaaa"),
                QStringLiteral("gg/MM/aaaa HH:mm"), QStringLiteral("HH:mm"), QStringLiteral("hh.mm")};
    return {QStringLiteral("#.##0"), QStringLiteral("#.##0,00"), QStringLiteral("#.##0,00;[Rosso]-#.##0,00"),
            QStringLiteral("€ #.##0,00"), QStringLiteral("#.##0,000"), QStringLiteral("0,00%"), QStringLiteral("0")};
}
} // namespace

QString VPatternSelectDlg::PreviewText(Kind kind, const QString &pattern)
{
    // Day, month, minute and second have one digit each, so the sample shows whether a pattern
    // pads with zeros; the hour is past noon.
    if (kind == kindDate)
        return VDate(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)), pattern);
    // One positive, one negative and one zero value, since a pattern can treat negatives apart, as
    // the list's "#.##0,00;[Rosso]-#.##0,00" does. The three texts go into a single arg() call,
    // which substitutes in one pass: a percent sign that comes from a pattern such as "0,00%" is
    // not read as a place marker.
    return QStringLiteral("%1    %2    %3").arg(VNumber(1234.567, pattern), VNumber(-1234.567, pattern), VNumber(0.0, pattern));
}

VPatternSelectDlg::VPatternSelectDlg(Kind kind, const QString &pattern, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_edit(new QLineEdit(pattern, this))
    , m_list(new QListWidget(this))
    , m_preview(new QLabel(this))
{
    setObjectName(QStringLiteral("VPatternSelectDlg"));
    setWindowTitle(texts().LoadString(kind == kindDate ? txtDateTitle : txtNumberTitle));
    m_edit->setObjectName(QStringLiteral("pattern"));
    m_list->setObjectName(QStringLiteral("usual"));
    m_preview->setObjectName(QStringLiteral("preview"));
    m_list->addItems(usual(kind));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(texts().LoadString(txtPattern), this));
    layout->addWidget(m_edit);
    layout->addWidget(new QLabel(texts().LoadString(txtUsual), this));
    layout->addWidget(m_list);
    layout->addWidget(new QLabel(texts().LoadString(txtPreview), this));
    layout->addWidget(m_preview);
    layout->addWidget(buttons);
    auto update = [this] { m_preview->setText(PreviewText(m_kind, m_edit->text())); };
    connect(m_edit, &QLineEdit::textChanged, this, update);
    // setText emits textChanged as typing does, so a list choice refreshes the preview through the
    // connection above.
    connect(m_list, &QListWidget::currentTextChanged, m_edit, &QLineEdit::setText);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The field got its text before the connections were made, so no signal has filled the preview
    // yet.
    update();
    resize(360, 320);
}

QString VPatternSelectDlg::GetPattern() const
{
    return m_edit->text();
}

namespace {
int pick(VPatternSelectDlg::Kind kind, QString &pattern, QWidget *parent)
{
    VPatternSelectDlg dlg(kind, pattern, parent);
    if (dlg.exec() != QDialog::Accepted)
        return 0;
    // Reached only after acceptance; on Cancel the caller's string keeps its value.
    pattern = dlg.GetPattern();
    return 1;
}
} // namespace

int VNumberSelect(QString &pattern, QWidget *parent)
{
    return pick(VPatternSelectDlg::kindNumber, pattern, parent);
}

int VDateSelect(QString &pattern, QWidget *parent)
{
    return pick(VPatternSelectDlg::kindDate, pattern, parent);
}
