#ifndef RILO_XMLVALUESTORENAMES_H
#define RILO_XMLVALUESTORENAMES_H

#include "rilo/String.h"

namespace rilo {

/// The attribute or element name of a value or sub-store name: "__L__" in front of a
/// leading "-" or digit, "__32__" for every space.
String escapeXmlValueStoreName(const String& name);
/// The reverse: a leading "__L__" before "-" or a digit goes, "__32__" becomes a space.
String unescapeXmlValueStoreName(const String& name);
/// Whether the XML parser reads these UTF-8 bytes back as a name: a letter, '_' or a
/// byte of 0x80 or above first, then those or digits, '-', '.' and ':'.
bool isReadableXmlName(const char* bytes, int size);

} // namespace rilo

#endif
