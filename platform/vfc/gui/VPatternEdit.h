#pragma once
#include "vfc_gui_export.h"
#include <QLineEdit>

class VEditControlPattern;
class VfcEditControlFormat;

// The common part of the number and date edit controls: the value is shown
// in the control's pattern; what the user types is read when the control
// loses the focus or Return is pressed. A text that cannot be read is
// refused with a message that shows an example, and the focus comes back
// to the control; Escape puts the shown value back. Every control redraws
// when the display patterns change (VfcEditControlFormat::RefreshAllEditControls).
class VFC_GUI_EXPORT VPatternEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit VPatternEdit(QWidget *parent = nullptr);
    ~VPatternEdit() override;

    // The pattern: fixed, or asked of a pattern source by type.
    void SetPattern(const QString &pattern);
    void SetFormat(const VfcEditControlFormat *source, int type);

    // Reads what is typed; false, after telling the user, when it cannot.
    bool Commit();
    // Shows the value in the current pattern.
    void Refresh();

signals:
    void valueChanged();

protected:
    virtual VEditControlPattern &PatternModel() = 0;
    virtual QString ValueText() const = 0;
    virtual bool TakeText(const QString &text) = 0;
    virtual QString RefusalMessage() const = 0;

    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_refreshId;
    bool m_committing = false;
};
