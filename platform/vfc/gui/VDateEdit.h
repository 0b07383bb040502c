/*
 * Joins a date model to the pattern edit: the base class handles keys, focus and messages, and
 * reaches m_model through the four protected overrides.
 */
#pragma once
#include "vfc_gui_export.h"
#include "VPatternEdit.h"

#include "VDateEditModel.h"

// An edit control for a date shown in a date pattern.
class VFC_GUI_EXPORT VDateEdit : public VPatternEdit {
    Q_OBJECT
public:
    explicit VDateEdit(QWidget *parent = nullptr);

    // Changing the model through this reference does not redraw the control; call Refresh()
    // afterwards, as SetValue does.
    VDateEditModel &Model() { return m_model; }
    void SetValue(const QDateTime &value);
    const QDateTime &GetValue() const { return m_model.GetValue(); }
    bool IsEmpty() const { return m_model.IsEmpty(); }

protected:
    VEditControlPattern &PatternModel() override { return m_model; }
    QString ValueText() const override { return m_model.GetText(); }
    bool TakeText(const QString &text) override { return m_model.SetText(text); }
    QString RefusalMessage() const override { return m_model.GetMessage(); }

private:
    VDateEditModel m_model;
};
