#ifndef RILO_CHARENCODINGS_H
#define RILO_CHARENCODINGS_H

#include "rilo/ICharEncoding.h"
#include "rilo/P.h"

namespace rilo {

// The shared encodings, made on first use through the global object factory.
// Each returns the factory's cell (borrowed; it lives until the process ends).
P<ICharEncoding>& getCPEncoding();
P<ICharEncoding>& getUTF16Encoding();
P<ICharEncoding>& getUTF8Encoding();
P<ICharEncoding>& getLatin1Encoding();
P<ICharEncoding>& getUTF32Encoding();

// The same objects, borrowed: looked up once per process and kept, for the hot paths
// that make strings and cursors (the objects live until the factory dies at unload).
ICharEncoding* cpEncoding();
ICharEncoding* utf16Encoding();
ICharEncoding* utf8Encoding();
ICharEncoding* latin1Encoding();
ICharEncoding* utf32Encoding();

} // namespace rilo

#endif
