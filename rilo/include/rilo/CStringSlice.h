#ifndef RILO_CSTRINGSLICE_H
#define RILO_CSTRINGSLICE_H

#include "rilo/CString.h"

namespace rilo {

/// A view of [start, end) of another string; it shares the source's bytes and holds
/// the source alive.
class CStringSlice : public CString {
public:
    CStringSlice(const IString* source, IString::Position start, IString::Position end);
    ~CStringSlice() override;

private:
    const IString* m_source;  // counted reference
};

} // namespace rilo

#endif
