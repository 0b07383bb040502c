/*
 * Joins a number model to the pattern edit: the base class decides when to read or redraw, and the
 * protected overrides pass that on to m_model.
 */
#pragma once
#include "vfc_gui_export.h"
#include "VPatternEdit.h"

#include "VNumberEditModel.h"

// An edit control for a number shown in a number pattern.
class VFC_GUI_EXPORT VNumberEdit : public VPatternEdit {
    Q_OBJECT
public:
    explicit VNumberEdit(QWidget *parent = nullptr);

    // A change made through this reference is not drawn until Refresh() is called.
    VNumberEditModel &Model() { return m_model; }
    void SetValue(double value);
    void SetEmpty();
    double GetValue() const { return m_model.GetValue(); }
    bool IsEmpty() const { return m_model.IsEmpty(); }

protected:
    VEditControlPattern &PatternModel() override { return m_model; }
    QString ValueText() const override { return m_model.GetText(); }
    // False makes Commit show RefusalMessage() and keep the typed text.
    bool TakeText(const QString &text) override { return m_model.SetText(text); }
    QString RefusalMessage() const override { return m_model.GetMessage(); }

private:
    VNumberEditModel m_model;
};
