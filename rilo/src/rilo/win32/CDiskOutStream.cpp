#include "rilo/win32/CDiskOutStream.h"

namespace rilo {
namespace win32 {

CDiskOutStream::CDiskOutStream(const IURI* uri, int share, int creation, bool deleteOnClose)
    : m_stream(uri, share, creation, 2, deleteOnClose) {}

CDiskOutStream::~CDiskOutStream() {}

} // namespace win32
} // namespace rilo
