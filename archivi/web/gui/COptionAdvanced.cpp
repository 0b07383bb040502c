/*
 * Options page whose widgets mirror m_model. The constructor loads the model and fills the
 * widgets, a click on the update box goes through the model at once, and OnOK copies the widgets
 * back before saving. Save has the last word: a non-empty text from it is the refusal shown to the
 * user, and the page then stays open.
 */
#include "COptionAdvanced.h"

#include "VArchiviResource.h"
#include "VPrompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

COptionAdvanced::COptionAdvanced(QWidget *parent)
    : VArchiviOptionPage(parent)
{
    setObjectName(QStringLiteral("COptionAdvanced"));
    // Comes before the widgets, since the last-run label takes its text from the model when it is
    // made.
    m_model.Load();
    m_frame = new QCheckBox(VArchiviLoadString(16946), this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_update = new QCheckBox(VArchiviLoadString(16947), this);
    m_update->setObjectName(QStringLiteral("update"));
    m_interval = new QSpinBox(this);
    m_interval->setObjectName(QStringLiteral("interval"));
    // Wider than the page allows, so that OK can refuse a typed value with
    // the range message rather than the box clamping it silently.
    m_interval->setRange(0, 999);
    m_lastRun = new QLabel(m_model.lastRun, this);
    m_lastRun->setObjectName(QStringLiteral("lastRun"));
    m_fileOriented = new QCheckBox(VArchiviLoadString(16950), this);
    m_fileOriented->setObjectName(QStringLiteral("fileOriented"));

    m_frame->setChecked(m_model.frameOption);
    m_fileOriented->setChecked(m_model.fileOriented);
    m_update->setChecked(m_model.updateOn);
    m_interval->setValue(m_model.interval);
    m_interval->setEnabled(m_model.updateOn);
    // clicked fires for the user's clicks, not for setChecked above. The interval is read again
    // because SetUpdateOn may have changed it, so the model's value replaces what was typed.
    connect(m_update, &QCheckBox::clicked, this, [this](bool on) {
        m_model.SetUpdateOn(on);
        m_interval->setValue(m_model.interval);
        m_interval->setEnabled(on);
    });

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_frame, 0, 0, 1, 3);
    grid->addWidget(m_update, 1, 0);
    grid->addWidget(m_interval, 1, 1);
    grid->addWidget(new QLabel(VArchiviLoadString(16948), this), 1, 2);
    grid->addWidget(new QLabel(VArchiviLoadString(16949), this), 2, 0, Qt::AlignRight);
    grid->addWidget(m_lastRun, 2, 1, 1, 2);
    grid->addWidget(m_fileOriented, 3, 0, 1, 3);
    // Column 3 and row 4 hold no widget; their stretch keeps the controls packed at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
}

QString COptionAdvanced::Title() const
{
    return VArchiviLoadString(16945);
}

bool COptionAdvanced::OnOK()
{
    m_model.frameOption = m_frame->isChecked();
    m_model.fileOriented = m_fileOriented->isChecked();
    m_model.updateOn = m_update->isChecked();
    // Copied even while the box is disabled, so Save receives the interval with the update check
    // off too.
    m_model.interval = m_interval->value();
    const QString refused = m_model.Save();
    if (refused.isEmpty())
        return true;
    VPrompt::Current().MessageBox(refused, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    m_interval->setFocus();
    return false;
}
