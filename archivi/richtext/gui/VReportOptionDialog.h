#pragma once
#include "dedezov_gui_export.h"
#include <QDialog>

class QCheckBox;
class VReportDateOption;
class VReportOption;

// The options of a report group: new page per value, the value in the page
// head and (reference groups) the short description. A check shows what is
// allowed and chosen; a check the module does not allow is off and closed;
// OK writes back only the allowed ones.
class DEDEZOV_GUI_EXPORT VReportOptionDialog : public QDialog {
    Q_OBJECT
public:
    VReportOptionDialog(VReportOption &option, const QString &name, QWidget *parent = nullptr);
    VReportOptionDialog(VReportDateOption &option, QWidget *parent = nullptr);

    void accept() override;

private:
    void build(bool allowNewPage, bool newPage, bool allowHead, bool inHead, bool withBreve, bool allowBreve,
               bool breve);

    VReportOption *m_pOption = nullptr;
    VReportDateOption *m_pDateOption = nullptr;
    QCheckBox *m_pNewPage = nullptr;
    QCheckBox *m_pInHead = nullptr;
    QCheckBox *m_pBreve = nullptr;
};
