#pragma once
#include "toolkit_gui_export.h"
#include <QFrame>

// One line of plain text, such as a path, that never widens its window:
// what does not fit is elided in the middle (the start and the file name
// stay readable) and the whole text is in the tip.
class TOOLKIT_GUI_EXPORT VElidedLabel : public QFrame {
    Q_OBJECT
public:
    explicit VElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);
    ~VElidedLabel() override;

    void setText(const QString &text);
    QString text() const { return m_text; }
    // What the label shows at its width.
    QString ShownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
