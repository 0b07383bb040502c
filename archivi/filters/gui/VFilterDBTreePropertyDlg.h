#pragma once
#include "dedezov_gui_export.h"
#include "VResizableDialog.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

class QLineEdit;
class QPushButton;
class VFilterDBTreePropertyData;

// The property dialog of a record of a database tree filter: code (30107),
// description (30115) and, with a rich description, the button (30122)
// that edits it in the rich-text editor, the description then following it.
// A read-only database leaves only Cancel.
class DEDEZOV_GUI_EXPORT VFilterDBTreePropertyDlg : public VResizableDialog {
    Q_OBJECT
public:
    explicit VFilterDBTreePropertyDlg(VFilterDBTreePropertyData &data, QWidget *parent = nullptr);
    void accept() override;
    void OnEdita();

    // The rich-text editor the button opens (installed by the editor's
    // widgets), with the editor properties the record's filter asks for:
    // true when the user kept the changes.
    using RtfEditor = std::function<bool(QByteArray &rtf, const QString &title, bool readOnly,
                                         const QList<QPair<QString, QVariant>> &properties, QWidget *parent)>;
    static void SetRtfEditor(RtfEditor editor);

private:
    VFilterDBTreePropertyData &m_data;
    QLineEdit *m_code;
    QLineEdit *m_text;
    QPushButton *m_rtf;
    QPushButton *m_ok;
};
