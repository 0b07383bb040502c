#pragma once
#include "lumolink_gui_export.h"
#include <QObject>
#include <QString>

class QAbstractItemView;

// A list or tree with nothing in it says what to do, in grey in its middle,
// rather than staying blank: "open an archive from the Dedezov pane".
class LUMOLINK_GUI_EXPORT CEmptyHint : public QObject {
    Q_OBJECT
public:
    // The hint lives as long as the view.
    static CEmptyHint *Install(QAbstractItemView *view, const QString &text);

    const QString &GetText() const { return m_text; }
    // Whether the view shows the hint now (its model has no rows).
    bool IsShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CEmptyHint(QAbstractItemView *view, const QString &text);

    QAbstractItemView *m_view;
    QString m_text;
};
