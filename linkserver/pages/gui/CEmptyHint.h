#pragma once
#include "lumolink_gui_export.h"
#include <QObject>
#include <QString>

#include <functional>

class QAbstractItemView;

// A list or tree with nothing in it says what to do, in grey in its middle,
// rather than staying blank: "open an archive from the Dedezov pane".
class LUMOLINK_GUI_EXPORT CEmptyHint : public QObject {
    Q_OBJECT
public:
    // The hint lives as long as the view.
    static CEmptyHint *Install(QAbstractItemView *view, const QString &text);
    // A hint that depends on the page's state, asked for each time the
    // view paints (an empty text: no hint).
    static CEmptyHint *Install(QAbstractItemView *view, std::function<QString()> text);

    QString GetText() const { return m_text(); }
    // Whether the view shows the hint now (its model has no rows).
    bool IsShown() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CEmptyHint(QAbstractItemView *view, std::function<QString()> text);

    QAbstractItemView *m_view;
    std::function<QString()> m_text;
};
