#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QList>

// One parameter that the rows of an article name, with the elements whose
// rows name it. An element is its place in the element table of the map
// that holds the article (CQrzArtAssignedParamsMap), with its numeric id: a
// model of 10^5 elements records one small pair per use, not a hash of id
// texts per parameter. The parameter keeps the name and the value of the
// element recorded last.
class LUMOLINK_EXPORT CQrzAssignedParam {
public:
    struct Use {
        int element; // place in the map's element table
        int id;      // numeric element id
    };

    // Records the element, or gives it the id anew when it is there.
    void AddElement(int element, int id);
    void RemoveElement(int element);
    bool HasElements() const { return !m_uses.isEmpty(); }
    void SetParam(const CQrzElemInfo::CQrzParamInfo &param) { m_param = param; }

    // By place in the element table.
    const QList<Use> &GetElements() const { return m_uses; }
    const CQrzElemInfo::CQrzParamInfo &GetParam() const { return m_param; }

private:
    QList<Use>::iterator Find(int element);

    QList<Use> m_uses;
    CQrzElemInfo::CQrzParamInfo m_param;
};
