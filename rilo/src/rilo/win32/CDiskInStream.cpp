#include "rilo/win32/CDiskInStream.h"

namespace rilo {
namespace win32 {

CDiskInStream::CDiskInStream(const IURI* uri, int share) : m_stream(uri, share, 1, 1, false) {}

CDiskInStream::~CDiskInStream() {}

} // namespace win32
} // namespace rilo
