/*
 * Makes a string over a range of another string's bytes without copying them, and holds a
 * reference on that string for as long as the slice lives.
 */
#include "rilo/CStringSlice.h"

namespace rilo {

CStringSlice::CStringSlice(const IString* source, IString::Position start, IString::Position end)
    : CString(static_cast<const unsigned char*>(source->getData()) + start.byteOffset,
              end.byteOffset - start.byteOffset, end.charIndex - start.charIndex, false,
              source->getEncoding().get(), InitMode::reference),
      m_source(source) {
    m_source->addRef();
}

CStringSlice::~CStringSlice() { m_source->release(); }

} // namespace rilo
