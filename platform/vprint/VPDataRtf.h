#pragma once
#include "vprint_export.h"
#include "VEditorDocument.h"
#include <QString>

class VByteBuffer;
class VPPrint;

// The rich-text content of a column or of a head or foot: set directly, or
// from one of the print's fixed texts whose parameters are filled in turn.
class VPRINT_EXPORT VPDataRtf {
public:
    virtual ~VPDataRtf();

    // flag non-zero copies the document, 0 takes its content over.
    void SetData(VEditorDocument &document, int flag);
    void SetData(const QString &text);
    void SetData(const VByteBuffer &rtf);
    void ResetData();
    bool HasData() const { return m_bData; }
    const VEditorDocument &GetData() const { return m_data; }

    // The print's fixed text of that id becomes the content; an id the print
    // does not know gives empty content. Answers whether the text exists.
    bool SetDataFixed(int id);
    // Puts the parameter's value in place of its key inside the content.
    void SetDataFixedParam(int paramId, const VEditorDocument &value);
    void SetDataFixedParam(int paramId, const QString &value);

    // The print whose fixed texts the content can take.
    virtual VPPrint *GetDataPrint() const { return m_pPrint; }
    void SetPrint(VPPrint *print) { m_pPrint = print; }

private:
    VEditorDocument m_data;
    bool m_bData = false;
    int m_fixedId = 0;
    VPPrint *m_pPrint = nullptr;
};
