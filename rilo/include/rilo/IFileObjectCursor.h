#ifndef RILO_IFILEOBJECTCURSOR_H
#define RILO_IFILEOBJECTCURSOR_H

#include "rilo/IFileObject.h"

namespace rilo {

/// Steps through the items of one folder; the cursor itself presents the current
/// item, valid until the next call of next. The slot order is fixed.
class IFileObjectCursor : public virtual IFileObject {
public:
    /// True when a current item is available.
    virtual bool next() = 0;
    /// A cursor over the current item's folder.
    virtual P<IFileObjectCursor> openChildCursor() = 0;
};

} // namespace rilo

#endif
