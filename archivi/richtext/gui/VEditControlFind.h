#pragma once
#include "dedezov_gui_export.h"
#include <QLineEdit>
#include <QPointer>

class VEditControlFind;

// The window a find box belongs to may take its notifications itself.
class DEDEZOV_GUI_EXPORT VEditControlFindSite {
public:
    enum : int { NotifyExecute = 100 };
    virtual ~VEditControlFindSite() = default;
    // True when the site took the notification.
    virtual bool OnControlNotify(VEditControlFind *control, int code) = 0;
};

// The find box of a ribbon: an edit field with a command id. Return runs
// it: the site is offered the execute notification first; when it does
// not take it, the command goes once to the site's command route.
class DEDEZOV_GUI_EXPORT VEditControlFind : public QLineEdit {
    Q_OBJECT
public:
    explicit VEditControlFind(int id = 57636, QWidget *parent = nullptr);

    int GetId() const { return m_nId; }
    // The window whose route gets the command (the command bar's owner).
    void SetSite(QWidget *site) { m_site = site; }
    QWidget *GetSite() const { return m_site; }

    void OnExecute();
    // A new find box with this one's id, site, text and look.
    VEditControlFind *Clone(bool recursive = false) const;

signals:
    void executed();

private:
    int m_nId;
    QPointer<QWidget> m_site;
};
