#ifndef RILO_TNULLSTRING_H
#define RILO_TNULLSTRING_H

#include "rilo/CString.h"

namespace rilo {

/// The null string of one kind: an empty copy of its kind whose isNull is true.
template <class Unit, class Kind>
class TNullString : public Kind {
public:
    /// The kind's constructor arguments (an empty text in copy mode).
    template <class... A>
    explicit TNullString(A... args) : Kind(args...) {}
    bool isNull() const override { return true; }

    static const Unit* emptyText() {
        static const Unit zero = 0;
        return &zero;
    }
};

} // namespace rilo

#endif
