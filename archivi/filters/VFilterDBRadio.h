#pragma once
#include "dedezov_export.h"
#include "VFilterDBRadioData.h"
#include "VFilterItem.h"
#include "VSinkClient.h"
#include "VdbBookmark.h"
#include <QHash>

class VDataObject;
class VDataSource;
class VdbDatabase;
class VdbRecordset;

// The records of a flat recordset as exclusive choices: a radio button per
// record under the top node; the criteria hold the chosen record. While the
// list has records it always has a choice: the first record when nothing
// (or a record that is gone) is chosen. The flat twin of VFilterDBTree, with
// the same binding, captions, notifications and record commands (no levels).
class DEDEZOV_EXPORT VFilterDBRadio : public VFilterItem, public VSinkClient {
public:
    enum CommandType { AddAt = 0, AddAfter = 1, Properties = 2 };
    enum MoveType { MoveUp = 0, MoveDown = 1 };
    static constexpr unsigned MenuId = 32119;

    VFilterDBRadio();
    ~VFilterDBRadio() override;

    VFilterDBRadioData *GetFilterData() { return static_cast<VFilterDBRadioData *>(GetFilterDataInternal()); }
    void SetFilterData(VFilterDBRadioData *data, VdbRecordset *recordset, int editable);
    void SetFilterData(VFilterDBRadioData *data, VdbDatabase *database, int editable);
    void SetRecordsetColumns(const QString &code, const QString &text, const QString &rtf);
    void SetTextItem(const QString &pattern) { m_strTextItem = pattern; }
    void SetRecycled(unsigned format) { m_nRecycledFormat = quint16(format); }
    void SetLabelProperty(int labelProperty);
    void SinkSetServer(VSinkServer *server) { VSinkClient::SinkSetServer(server); }
    void SetClipFormat(unsigned format) { m_nClipFormat = quint16(format); }
    void SetClipFormat(const QString &name);
    unsigned GetClipFormat() const { return m_nClipFormat; }
    VdbRecordset *GetRecordset() const { return m_pRecordset; }
    bool IsEditable() const { return m_nFlags & FlagEditable; }
    bool IsLabelProperty() const { return m_nFlags & FlagLabelProperty; }
    VFilterNode GetRecordNode(qint32 id) const { return m_idMap.value(id, 0); }

    int Select(int &match, qint32 id) { return GetFilterData()->Select(match, id); }

    void GetTooltip(QString &buffer) override;
    void OnCreate() override;
    int OnDragOver(VDataObject &data, VFilterNode node) override;
    int OnDropEx(VDataObject &data, int effect, int dropList, VFilterNode node) override;
    void OnBeginDrag(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    int OnBeginLabelEdit(VFilterNode node) override;
    int OnEndLabelEdit(VFilterNode node, const QString &text) override;
    int OnItemCommand(VFilterNode node, unsigned command) override;
    int OnItemCommandMenu(VFilterNode node, VMenuResource &menu, QPoint &point) override;
    int OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update) override;
    // Shows the choice; a missing one moves to the first record and applies.
    void LoadData() override;

    virtual void Load();
    virtual QString TextItem(VdbRecordset *recordset, VdbBookmark bookmark);
    virtual QByteArray RtfItem(VdbRecordset *recordset, VdbBookmark bookmark);
    virtual int AddItem(VFilterNode node, CommandType type, int run);
    virtual int DeleteItem(VFilterNode node, int run);
    virtual int MoveItem(VFilterNode node, MoveType type, int run);
    virtual int CopyItem(VFilterNode node, int run);
    virtual int PasteItem(VFilterNode node, int run);
    virtual int RecycledItem(VFilterNode node, int run);
    virtual int RtfFormatAllFont(VFilterNode node, int run);
    virtual int OnRtfFormatAllFont(qint32 id);
    virtual int PropertyItem(VFilterNode node, int run);
    // A new record (0 add at, 1 add after; stored without values) or, for 2,
    // the record as it is; the id written, 0 when none.
    virtual qint32 OnDataItem(CommandType type, VFilterNode node);
    virtual int WriteTextItem(const QString &text);
    virtual unsigned CommandItem(qint32 id);
    virtual void SerializeItem(VDataSource &source, qint32 id);
    virtual int DeserializeItem(VDataObject &data, QString &identity, qint32 &archiveId, qint32 &id);
    virtual int IsReadOnly();
    virtual int GetSourceRecordset(VDataObject &data, VdbDatabase *&database, int &newDatabase,
                                   VdbRecordset *&recordset, int &newRecordset, qint32 &id);
    virtual qint32 CopyData(VDataObject &data, VFilterNode node, int move, int &handled);
    virtual void OnDataChange();
    virtual int OnLoadSelected();
    virtual int OpenRecordset();
    virtual void CloseRecordset();
    virtual void OnSinkItemAdd(qint32 id);
    virtual void OnSinkItemRemove(qint32 id);
    virtual void OnSinkItemEdit(qint32 id);
    virtual void OnSinkItemReparent(qint32 id);
    virtual void OnItemSetAttrib(VFilterNode node);
    // Copies one record field by field (but its structure columns) after
    // the record `after` of the target; the new record's id.
    virtual qint32 OnCopy(VdbRecordset *source, VdbBookmark row, VdbRecordset *target, qint32 after);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

    // Inserts every record (id 0) or one record after its previous record.
    VFilterNode AddTreeItem(qint32 id);
    void DeleteTreeItem(qint32 id);

    void SinkAdviseItemAdd(qint32 id);
    void SinkAdviseItemRemove(qint32 id);
    void SinkAdviseItemRemoveEnd();
    void SinkAdviseItemEdit(qint32 id);
    void SinkAdviseItemReparent(qint32 id);

protected:
    VFilterItemData *NewFilterData() override;
    enum Flags : quint8 { FlagEditable = 1, FlagLabelProperty = 2 };
    // Where a record goes at a target node: after which record; false after
    // message 15405.
    bool PlaceAt(VFilterNode target, qint32 &after);
    int RestoreRecycled(VDataObject &data, int dropList, VFilterNode node);
    void SetRecordset(VdbRecordset *recordset) { m_pRecordset = recordset; }
    // A record whose rich description the bulk change rewrote: its new
    // caption here, an advice to the other windows.
    void OnRichTextWritten(qint32 id);

private:
    friend class VFilterDBRadioOpenRecordset;
    quint16 m_nClipFormat = 0;
    QHash<qint32, VFilterNode> m_idMap;
    VdbRecordset *m_pRecordset = nullptr;
    VdbDatabase *m_pDatabase = nullptr;
    QString m_strTextItem;
    QString m_strCode;
    QString m_strText;
    QString m_strRtf;
    quint16 m_nRecycledFormat = 0;
    quint8 m_nFlags = 0;
};

// The recordset guard of the radio filter (see VFilterDBTreeOpenRecordset).
class DEDEZOV_EXPORT VFilterDBRadioOpenRecordset {
public:
    explicit VFilterDBRadioOpenRecordset(VFilterDBRadio *item) : m_item(item) {}
    ~VFilterDBRadioOpenRecordset() { Close(); }
    VFilterDBRadioOpenRecordset(const VFilterDBRadioOpenRecordset &) = delete;
    VFilterDBRadioOpenRecordset &operator=(const VFilterDBRadioOpenRecordset &) = delete;
    int Open();
    void Close();

private:
    bool m_opened = false;
    VFilterDBRadio *m_item;
};
