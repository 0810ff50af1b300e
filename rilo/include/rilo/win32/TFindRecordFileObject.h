#ifndef RILO_WIN32_TFINDRECORDFILEOBJECT_H
#define RILO_WIN32_TFINDRECORDFILEOBJECT_H

#include "rilo/CObject.h"
#include "rilo/IFileObject.h"
#include "rilo/win32/CFindRecord.h"

namespace rilo {
namespace win32 {

/// The file-object operations that read one find record, shared by the file object
/// (its own item) and the folder cursor (its current entry). The derived class names
/// the item (getURI) and its type.
template <class Interface>
class TFindRecordFileObject : public CObject, public Interface {
public:
    int getKind() override { return m_record.isFolder() ? IFileObject::KIND_FOLDER : IFileObject::KIND_FILE; }
    bool isFile() override { return !m_record.isFolder(); }
    bool isFolder() override { return m_record.isFolder(); }
    bool isContainer() override { return this->isFolder(); }
    bool isFileSystemAncestor() override { return this->isFolder(); }
    String getName() override { return m_record.getName(); }
    uint64_t getSize() override { return m_record.getSize(); }
    int64_t getLastAccessTime() override { return m_record.getLastAccessTime(); }
    int64_t getLastWriteTime() override { return m_record.getLastWriteTime(); }
    int64_t getCreationTime() override { return m_record.getCreationTime(); }
    void setCreationTime(int64_t time) override { m_record.setCreationTime(this->getURI().get(), time); }
    uint32_t getAttributes() override { return m_record.getAttributes(); }
    void setAttributes(uint32_t attributes) override { m_record.setAttributes(this->getURI().get(), attributes); }
    P<IURI> getIcon(bool open) override { return m_record.getIcon(this->getURI().get(), open); }

protected:
    CFindRecord m_record;
};

} // namespace win32
} // namespace rilo

#endif
