#pragma once
#include "dedezov_gui_export.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

class QFontMetrics;

// The small window of a list's multi-line tool tip: the lines of its text
// on the tool-tip colours inside a one-pixel black frame, placed just below
// and right of a point of its owner.
class DEDEZOV_GUI_EXPORT CToolTip2 : public QWidget {
    Q_OBJECT
public:
    // owner: the list whose coordinates ShowAt takes (none: the screen's).
    explicit CToolTip2(QWidget *owner);

    // Lines separated by "\n"; trailing blanks go.
    void SetText(const QString &text);
    QString Text() const { return m_text; }
    // At `point` of the owner (+1, +1); nothing when the text is empty or
    // the tip is already shown.
    void ShowAt(const QPoint &point);
    void Hide();
    bool IsShown() const { return m_bVisible; }
    QPoint Anchor() const { return m_anchor; }

    // Longest line + 7 wide, a line height per line + 2 high.
    static QSize LayoutSize(const QString &text, const QFontMetrics &metrics);
    QSize sizeHint() const override { return LayoutSize(m_text, fontMetrics()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_owner;
    QString m_text;
    QPoint m_anchor;
    bool m_bVisible = false;
};
