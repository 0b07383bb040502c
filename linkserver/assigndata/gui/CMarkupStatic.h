#pragma once
#include "lumolink_gui_export.h"
#include <QTextBrowser>

// Shows a detail markup (see CMarkupText) on the window colour. It loads
// nothing: no image, file or address named in a text is ever fetched, and
// links are not followed. A text that does not parse shows nothing.
class LUMOLINK_GUI_EXPORT CMarkupStatic : public QTextBrowser {
    Q_OBJECT
public:
    explicit CMarkupStatic(QWidget *parent = nullptr);

    void SetMarkupText(const QString &markup);
    const QString &GetMarkupText() const { return m_markup; }

    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString m_markup;
};
