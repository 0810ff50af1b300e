#ifndef TOVI2_COMMON_IPLUGINEXTENSIONS_H
#define TOVI2_COMMON_IPLUGINEXTENSIONS_H

#include "rilo/ISerializable.h"
#include "rilo/String.h"

namespace tovi2 {
namespace common {

/// The file-name extensions a plug-in offers the host.
class IPluginExtensions : public virtual rilo::IBase, public virtual rilo::ISerializable {
public:
    virtual int getCount() = 0;
    /// The item at the index; the null String outside the list.
    virtual rilo::String& get(rilo::String& out, int index) = 0;
};

} // namespace common
} // namespace tovi2

#endif
