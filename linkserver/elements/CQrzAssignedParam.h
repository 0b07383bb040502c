#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QHash>
#include <QString>

// One parameter that the rows of an article name, with the elements whose
// rows name it: element id text -> numeric element id. The parameter keeps the
// name and the value of the element recorded last.
class LUMOLINK_EXPORT CQrzAssignedParam {
public:
    void AddElement(const QString &idText, int id) { m_elements.insert(idText, id); }
    void RemoveElement(const QString &idText) { m_elements.remove(idText); }
    bool HasElements() const { return !m_elements.isEmpty(); }
    void SetParam(const CQrzElemInfo::CQrzParamInfo &param) { m_param = param; }

    const QHash<QString, int> &GetElements() const { return m_elements; }
    const CQrzElemInfo::CQrzParamInfo &GetParam() const { return m_param; }

private:
    QHash<QString, int> m_elements;
    CQrzElemInfo::CQrzParamInfo m_param;
};
