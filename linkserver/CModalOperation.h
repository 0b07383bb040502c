#pragma once
#include "lumolink_export.h"
#include <QObject>

// A dialog that an automation method runs modally: the method answers with
// the dialog's operation result when the dialog closes. Start shows the
// dialog and returns; Finished reports the result (it may come at once).
class LUMOLINK_EXPORT CModalOperation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CModalOperation() override;

    virtual void Start() = 0;

signals:
    void Finished(int nResult);
};
