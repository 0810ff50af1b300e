#ifndef RILO_WIN32_REPLACEFILECONTENTS_H
#define RILO_WIN32_REPLACEFILECONTENTS_H

namespace rilo {

class IURI;

namespace win32 {

/// Replaces the file at uri (or makes it) with size bytes in one step, so that it never
/// holds part of them: the bytes go to a new file beside it, "<file name>.~XXXXXXXX.tmp"
/// with eight random hexadecimal digits, and to disk first, then that file is moved over it. On any failure the temporary file is removed, the
/// file stays as it was, and the error is raised (file errors name uri).
void replaceFileContents(const IURI* uri, const void* data, int size);

} // namespace win32
} // namespace rilo

#endif
