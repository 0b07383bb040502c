/*
 * Declares the advanced options page, which pairs a settings model with the widgets that show it.
 */
#pragma once
#include "dedezov_gui_export.h"
#include "VArchiviOptionPage.h"
#include "COptionAdvancedModel.h"

class QCheckBox;
class QLabel;
class QSpinBox;

// The advanced settings: frames, periodic update check, file-oriented archives.
class DEDEZOV_GUI_EXPORT COptionAdvanced : public VArchiviOptionPage {
    Q_OBJECT
public:
    enum { IDD = 8105, idFrame = 8119, idUpdate = 8211, idInterval = 8212, idLastRun = 8214, idFileOriented = 8215 };

    explicit COptionAdvanced(QWidget *parent = nullptr);
    QString Title() const override;
    bool OnOK() override;

private:
    // Working copy of the settings: nothing typed reaches storage through this page until OnOK
    // saves it.
    COptionAdvancedModel m_model;
    // The widgets belong to the page as their Qt parent.
    QCheckBox *m_frame;
    QCheckBox *m_update;
    QSpinBox *m_interval;
    QLabel *m_lastRun;
    QCheckBox *m_fileOriented;
};
