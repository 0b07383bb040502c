#pragma once
#include "vfc_gui_export.h"
#include "VPatternSelectModel.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The pattern picker: common patterns in a list, the pattern being chosen
// in an edit field, and a preview of sample values in it. OK is offered
// only for a usable pattern.
class VFC_GUI_EXPORT VPatternSelect : public QDialog {
    Q_OBJECT
public:
    VPatternSelect(VPatternSelectModel::Kind kind, QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString GetText() const { return m_model.GetText(); }
    const VPatternSelectModel &Model() const { return m_model; }

protected:
    // Runs the dialog on text; true with the chosen pattern in text when
    // the user confirmed it.
    static bool Run(VPatternSelect &dialog, QString &text);

private:
    void OnTextEdited(const QString &text);
    void ShowState();

    VPatternSelectModel m_model;
    QListWidget *m_list;
    QLineEdit *m_edit;
    QLabel *m_preview;
    QDialogButtonBox *m_buttons;
};
