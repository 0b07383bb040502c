/*
 * Lets the user pick a pattern from a list or type one, with a live preview. The model holds the
 * current text: the list, the edit and SetText each write to it and then call ShowState, which
 * redraws the preview and enables OK only for a valid pattern. Run wraps the modal use and hands
 * the text back on acceptance.
 */
#include "VPatternSelect.h"

#include "VfcText_p.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

VPatternSelect::VPatternSelect(VPatternSelectModel::Kind kind, QWidget *parent)
    : QDialog(parent)
    , m_model(kind)
{
    setObjectName(QStringLiteral("VPatternSelect"));
    setWindowTitle(VfcText(kind == VPatternSelectModel::Number ? 330 : 331));
    auto *listLabel = new QLabel(VfcText(334), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("patterns"));
    listLabel->setBuddy(m_list);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("pattern"));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setMinimumHeight(3 * fontMetrics().height());
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_buttons = new QDialogButtonBox(this);
    QPushButton *ok = m_buttons->addButton(VfcText(300), QDialogButtonBox::AcceptRole);
    // ShowState finds the button again by this name.
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    m_buttons->addButton(VfcText(301), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("IDCANCEL"));

    auto *form = new QFormLayout;
    form->addRow(VfcText(332), m_edit);
    form->addRow(VfcText(333), m_preview);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited reports only the user's typing, so the setText calls on the edit do not come back
    // through OnTextEdited.
    connect(m_edit, &QLineEdit::textEdited, this, &VPatternSelect::OnTextEdited);
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        // Clearing the list can report an empty text, and selecting the row that matches the model
        // reports the text it already has; neither may overwrite the pattern.
        if (!text.isEmpty() && text != m_model.GetText()) {
            m_model.SetText(text);
            m_edit->setText(text);
            ShowState();
        }
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // Double-clicking follows the same rule as the OK button, so an invalid pattern cannot be
        // accepted this way.
        if (m_model.IsValid())
            accept();
    });
    // Fills the list and settles the preview and the OK button before a caller sets a text.
    SetText(QString());
}

void VPatternSelect::SetText(const QString &text)
{
    // The model takes the text before the list is refilled, because the list's handler compares
    // against it.
    m_model.SetText(text);
    m_list->clear();
    m_list->addItems(m_model.GetPatterns());
    const QList<QListWidgetItem *> same = m_list->findItems(text, Qt::MatchExactly);
    // A pattern that is not in the list selects no row and shows only in the edit.
    if (!same.isEmpty())
        m_list->setCurrentItem(same.first());
    m_edit->setText(text);
    ShowState();
}

void VPatternSelect::OnTextEdited(const QString &text)
{
    m_model.SetText(text);
    ShowState();
}

void VPatternSelect::ShowState()
{
    m_preview->setText(m_model.GetPreview());
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("IDOK")))
        ok->setEnabled(m_model.IsValid());
}

bool VPatternSelect::Run(VPatternSelect &dialog, QString &text)
{
    dialog.SetText(text);
    // On cancel the caller's text stays as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.GetText();
    return true;
}
